/*
 * Exercises TZipMasterHandler on archives written to a temporary folder: creating them, reading
 * the information back from the comment, extracting, and the errors raised when one of these
 * fails. Most tests share a fixture that lays out a small source tree and a filled TArchiveInfo,
 * then look at the result through the handler, through ZipArchive or on disk. Two helpers go to
 * libzip directly, one to build an archive with traditional encryption, the other to list the
 * encryption method of each entry. The last test also hands a new archive to external tools.
 */
#include "platform/files/ziparchive.h"
#include "platform/files/zipmasterhandler.h"
#include "testsupport/externaltool.h"
#include "testsupport/tempfoldertest.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>
#include <zip.h>

using namespace orvik;

namespace {

// The two source files, one of them in a subfolder, are fixed on purpose: the entry lists and the
// text "0 von 2" expected further down depend on them.
class ZipMasterHandlerTest : public orvik::testing::TempFolderTest {
protected:
    void SetUp() override
    {
        TempFolderTest::SetUp();
        // A fatal assertion in the base SetUp leaves only that function, so without this check the
        // writes below would run on an unprepared folder.
        if (HasFatalFailure())
            return;
        write("src/JG1612.sql", "dump");
        write("src/sub/P4PlanJahrg_JG1612.dat", "plan");
        // 42 and the time 9:05:07 have fewer digits than their fields, so the comment test also
        // proves the padding to 0042 and 09:05:07.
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
    // Compared byte for byte: the order of the lines, CRLF after each one including the last, and
    // Password=false for an empty password.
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
    // The ä must be the single byte E4 of the code page; in UTF-8 it would be C3 A4.
    EXPECT_TRUE(ZipArchive::comment(path("a.sv9m")).contains("Ablage_\xe4.sql"));

    // The test itself creates neither out nor out/sub, so both must come from the extraction.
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
    // The rows cover, in order: the normal form; other letter case, line order and date separators
    // without a final line break; bare LF with "yes", which counts as false; "1", which counts as
    // true; a letter inside the number; a missing number; an unreadable time; an empty text. In
    // the last four Jahrgang must stay 0, even where the number alone was readable.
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
    // Counting the calls shows a repeated event as well as a missing one.
    handler.OnPasswordError = [&fired] { ++fired; };
    try {
        handler.ExtractArchive(path("p.sv9m"), QStringLiteral("falsch"), path("out"));
        // FAIL leaves the test at once, so the checks after the catch block run only if something
        // was thrown.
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
    // Set to true beforehand, so that the check below proves the failing call clears it.
    a.Valid = true;
    EXPECT_FALSE(handler.GetArchiveInfo(path("broken.sv9m"), a));
    EXPECT_FALSE(a.Valid);
    try {
        handler.ExtractArchive(path("broken.sv9m"), {}, path("out"));
        FAIL();
    } catch (const EFileError& e) {
        // Only the start is compared, because the rest of the text depends on the cause.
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
    // The messages follow the sorted relative paths: a_weg.sql comes before sub/z_weg.dat.
    ASSERT_EQ(handler.ErrorMessages().size(), 2);
    EXPECT_TRUE(handler.ErrorMessages()[0].contains(QStringLiteral("a_weg.sql")));
    EXPECT_TRUE(handler.ErrorMessages()[1].contains(QStringLiteral("z_weg.dat")));
    // The archive is there although CreateArchive threw, and it holds every file that could be
    // read.
    EXPECT_EQ(ZipArchive::entryNames(path("teil.sv9m")),
              (QStringList{QStringLiteral("JG1612.sql"), QStringLiteral("sub/P4PlanJahrg_JG1612.dat")}));
}

namespace {

// The archive as the earlier program wrote it: traditional PKWARE encryption
// on every entry, the archive information in the comment.
void traditionellesArchiv(const QString& datei, const QString& ordner, const QByteArray& kommentar, const char* passwort)
{
    int err = 0;
    zip_t* za = zip_open(QFile::encodeName(datei).constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    // An ASSERT in a helper ends only the helper; the calling test goes on.
    ASSERT_NE(za, nullptr);
    for (const char* name : {"JG1612.sql", "sub/P4PlanJahrg_JG1612.dat"}) {
        // Start 0 and length -1 take the whole file. libzip reads it only in zip_close, so it must
        // still exist then.
        zip_source_t* src = zip_source_file(za, QFile::encodeName(QDir(ordner).filePath(QLatin1String(name))).constData(), 0, -1);
        ASSERT_NE(src, nullptr);
        const zip_int64_t idx = zip_file_add(za, name, src, 0);
        ASSERT_GE(idx, 0);
        ASSERT_EQ(zip_file_set_encryption(za, zip_uint64_t(idx), ZIP_EM_TRAD_PKWARE, passwort), 0);
    }
    ASSERT_EQ(zip_set_archive_comment(za, kommentar.constData(), zip_uint16_t(kommentar.size())), 0);
    ASSERT_EQ(zip_close(za), 0);
}

// The encryption methods of the entries.
QList<int> verfahren(const QString& datei)
{
    QList<int> out;
    int err = 0;
    zip_t* za = zip_open(QFile::encodeName(datei).constData(), ZIP_RDONLY, &err);
    // The empty list then fails the comparison in the calling test.
    if (!za)
        return out;
    for (zip_int64_t i = 0; i < zip_get_num_entries(za, 0); ++i) {
        zip_stat_t st;
        zip_stat_index(za, zip_uint64_t(i), 0, &st);
        out << int(st.encryption_method);
    }
    zip_discard(za);
    return out;
}

} // namespace

TEST_F(ZipMasterHandlerTest, ARestoreReadsAnArchiveWithTraditionalEncryption)
{
    const QString alt = path("alt.sv9m");
    traditionellesArchiv(alt, path("src"),
                         "Jahrgang=1612\r\nZeitpunkt=01.06.2020 10:00:00\r\nJahrgangsdatei=JG1612.sql\r\nPassword=true\r\n", "alt-Kennwort");
    // Checks the setup first: with another method the test would pass without having tried
    // traditional encryption.
    ASSERT_EQ(verfahren(alt), (QList<int>{ZIP_EM_TRAD_PKWARE, ZIP_EM_TRAD_PKWARE}));
    TArchiveInfo gelesen;
    ASSERT_TRUE(handler.GetArchiveInfo(alt, gelesen));
    EXPECT_EQ(gelesen.Jahrgang, 1612);
    EXPECT_TRUE(gelesen.Password);
    // The type of exception is left open, and a folder of its own keeps out untouched for the real
    // extraction.
    EXPECT_ANY_THROW(handler.ExtractArchive(alt, QStringLiteral("falsch"), path("falsch")));
    handler.ExtractArchive(alt, QStringLiteral("alt-Kennwort"), path("out"));
    EXPECT_EQ(read("out/JG1612.sql"), QByteArray("dump"));
    EXPECT_EQ(read("out/sub/P4PlanJahrg_JG1612.dat"), QByteArray("plan"));
}

TEST_F(ZipMasterHandlerTest, NewArchivesUseAes256AndAreForTheirOwnerOnly)
{
    const QString neu = path("neu.sv9m");
    handler.CreateArchive(neu, QStringLiteral("Kennwort 1"), info, path("src"));
    EXPECT_EQ(verfahren(neu), (QList<int>{ZIP_EM_AES_256, ZIP_EM_AES_256}));
    EXPECT_EQ(orvik::testing::fileMode(neu), 0600);
    handler.CreateArchive(path("offen.sv9m"), {}, info, path("src"));
    EXPECT_EQ(orvik::testing::fileMode(path("offen.sv9m")), 0600);
    // A scratch file left behind beside the archives would show up in this list; src does not,
    // because only files are asked for.
    EXPECT_EQ(QDir(path(QString())).entryList(QDir::Files | QDir::Hidden), (QStringList{"neu.sv9m", "offen.sv9m"}));

    // which tools open it: 7-Zip does; Python's zipfile does not know AES
    const orvik::testing::ToolRun sieben = orvik::testing::runTool(QStringLiteral("7z"), {QStringLiteral("t"), QStringLiteral("-pKennwort 1"), neu});
    if (sieben.found)
        EXPECT_EQ(sieben.exitCode, 0) << sieben.out.toStdString();
    const orvik::testing::ToolRun py = orvik::testing::runPython(
        QStringLiteral("zipfile"),
        QStringLiteral("import sys, zipfile\n"
                       "z = zipfile.ZipFile(sys.argv[1])\n"
                       "z.setpassword(b'Kennwort 1')\n"
                       "try:\n  z.read('JG1612.sql'); print('gelesen')\n"
                       "except NotImplementedError: print('AES unbekannt')\n"),
        {neu});
    ASSERT_TRUE(py.found);
    EXPECT_EQ(py.out.trimmed(), QByteArray("AES unbekannt")) << py.err.toStdString();
    // Skipping comes last, so that the checks that need no 7z have already run.
    if (!sieben.found)
        GTEST_SKIP() << "7z is not installed (p7zip-full)";
}
