#include "platform/files/ziparchive.h"
#include "platform/files/zipmasterhandler.h"
#include "testsupport/tempfoldertest.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace orvik;

namespace {

class ZipMasterHandlerTest : public orvik::testing::TempFolderTest {
protected:
    void SetUp() override
    {
        TempFolderTest::SetUp();
        if (HasFatalFailure())
            return;
        write("src/JG1612.sql", "dump");
        write("src/sub/P4PlanJahrg_JG1612.dat", "plan");
        info.Jahrgang = 42;
        info.Zeitpunkt = QDateTime(QDate(2026, 12, 16), QTime(9, 5, 7));
        info.FileName = QStringLiteral("JG0042.sql");
    }
    TArchiveInfo info;
    TZipMasterHandler handler;
};

} // namespace

TEST_F(ZipMasterHandlerTest, CommentLinesInOrderWithCrLf)
{
    handler.CreateArchive(path("a.sv9m"), {}, info, path("src"));
    EXPECT_EQ(ZipArchive::comment(path("a.sv9m")),
              QByteArray("Jahrgang=0042\r\nZeitpunkt=16.12.2026 09:05:07\r\nJahrgangsdatei=JG0042.sql\r\nPassword=false\r\n"));
    handler.CreateArchive(path("p.sv9m"), QStringLiteral("abcd"), info, path("src"));
    EXPECT_TRUE(ZipArchive::comment(path("p.sv9m")).endsWith("Password=true\r\n"));
}

TEST_F(ZipMasterHandlerTest, InfoRoundTripAndExtraction)
{
    info.Jahrgang = 9999;
    info.FileName = QStringLiteral("Ablage_\u00e4.sql");
    handler.CreateArchive(path("a.sv9m"), QStringLiteral("abcd"), info, path("src"));
    TArchiveInfo read;
    EXPECT_TRUE(handler.GetArchiveInfo(path("a.sv9m"), read));
    EXPECT_TRUE(read.Valid);
    EXPECT_EQ(read.Jahrgang, 9999);
    EXPECT_EQ(read.Zeitpunkt, info.Zeitpunkt);
    EXPECT_EQ(read.FileName, info.FileName);
    EXPECT_TRUE(read.Password);
    EXPECT_TRUE(ZipArchive::comment(path("a.sv9m")).contains("Ablage_\xe4.sql"));

    handler.ExtractArchive(path("a.sv9m"), QStringLiteral("abcd"), path("out"));
    EXPECT_TRUE(QFileInfo::exists(path("out/sub/P4PlanJahrg_JG1612.dat")));
}

TEST(ArchiveInfoText, Parsing)
{
    struct Case {
        const char* text;
        bool valid;
        int jahrgang;
        bool password;
    };
    const Case cases[] = {
        {"Jahrgang=0042\r\nZeitpunkt=16.12.2026 09:05:07\r\nPassword=true\r\n", true, 42, true},
        {"password=TRUE\r\nzeitpunkt=01/02/2025 10:00:00\r\nJAHRGANG=1612", true, 1612, true},
        {"Jahrgang=1612\nZeitpunkt=16.12.2026 09:05:07\nPassword=yes\n", true, 1612, false},
        {"Jahrgang=1612\nZeitpunkt=16.12.2026 09:05:07\nPassword=1\n", true, 1612, true},
        {"Jahrgang=16x2\r\nZeitpunkt=16.12.2026 09:05:07\r\n", false, 0, false},
        {"Zeitpunkt=16.12.2026 09:05:07\r\n", false, 0, false},
        {"Jahrgang=1612\r\nZeitpunkt=gestern\r\n", false, 0, false},
        {"", false, 0, false},
    };
    for (const Case& c : cases) {
        TArchiveInfo a;
        EXPECT_EQ(TZipMasterHandler::ParseArchiveInfo(QString::fromUtf8(c.text), a), c.valid) << c.text;
        EXPECT_EQ(a.Valid, c.valid) << c.text;
        EXPECT_EQ(a.Jahrgang, c.jahrgang) << c.text;
        EXPECT_EQ(a.Password, c.password) << c.text;
    }
}

TEST_F(ZipMasterHandlerTest, WrongPasswordFiresEventAndFailsDistinctly)
{
    handler.CreateArchive(path("p.sv9m"), QStringLiteral("richtig"), info, path("src"));
    int fired = 0;
    handler.OnPasswordError = [&fired] { ++fired; };
    try {
        handler.ExtractArchive(path("p.sv9m"), QStringLiteral("falsch"), path("out"));
        FAIL();
    } catch (const EZipWrongPassword& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Beim Entpacken der Dateien ist ein Fehler aufgetreten.\r\n"
                                              "Es konnten nur 0 von 2 Dateien entpackt werden."));
    }
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(QFileInfo::exists(path("out/JG1612.sql")));
}

TEST_F(ZipMasterHandlerTest, FailuresCarryTheirPrefix)
{
    write("broken.sv9m", "kein Archiv");
    TArchiveInfo a;
    a.Valid = true;
    EXPECT_FALSE(handler.GetArchiveInfo(path("broken.sv9m"), a));
    EXPECT_FALSE(a.Valid);
    try {
        handler.ExtractArchive(path("broken.sv9m"), {}, path("out"));
        FAIL();
    } catch (const EFileError& e) {
        EXPECT_TRUE(e.message().startsWith("Beim Entpacken der Dateien ist ein Fehler aufgetreten.\r\n"));
    }
    try {
        handler.CreateArchive(path("x.sv9m"), {}, info, path("nofolder"));
        FAIL();
    } catch (const EFileError& e) {
        EXPECT_TRUE(e.message().startsWith("Beim Erstellen des Archivs ist ein Fehler aufgetreten.\r\n"));
    }
}

TEST_F(ZipMasterHandlerTest, EveryFileIsTriedAndTheFailuresAreCollected)
{
    // two links whose files are gone: neither stops the others
    ASSERT_TRUE(QFile::link(path("fehlt1"), path("src/a_weg.sql")));
    ASSERT_TRUE(QFile::link(path("fehlt2"), path("src/sub/z_weg.dat")));
    try {
        handler.CreateArchive(path("teil.sv9m"), {}, info, path("src"));
        FAIL();
    } catch (const EFileError& e) {
        EXPECT_TRUE(e.message().startsWith("Beim Erstellen des Archivs ist ein Fehler aufgetreten.\r\n"
                                           "Es konnten nicht alle Dateien archiviert werden."))
            << e.message().toStdString();
    }
    ASSERT_EQ(handler.ErrorMessages().size(), 2);
    EXPECT_TRUE(handler.ErrorMessages()[0].contains(QStringLiteral("a_weg.sql")));
    EXPECT_TRUE(handler.ErrorMessages()[1].contains(QStringLiteral("z_weg.dat")));
    EXPECT_EQ(ZipArchive::entryNames(path("teil.sv9m")),
              (QStringList{QStringLiteral("JG1612.sql"), QStringLiteral("sub/P4PlanJahrg_JG1612.dat")}));
}
