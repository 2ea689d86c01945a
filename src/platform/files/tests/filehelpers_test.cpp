/*
 * Exercises the path, file and system helpers on real files and real processes. Tests with files
 * use the temporary folder of the fixture, while the path and system tests need none. The command
 * tests rely on a Unix shell with "sh" and "true", and the address test compares with the "getent"
 * tool. The busy hook is global to the process, so the test that installs one also removes it
 * again.
 */
#include "platform/files/commandexecexception.h"
#include "platform/files/fileerror.h"
#include "platform/files/filehelpers.h"
#include "platform/files/pathhelpers.h"
#include "platform/files/systemhelpers.h"
#include "testsupport/tempfoldertest.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>
#include <unistd.h>

using namespace orvik;

namespace {

class FileHelpers : public orvik::testing::TempFolderTest {
protected:
};

} // namespace

TEST(PathHelpers, JoinWithExactlyOneDelimiter)
{
    struct Case {
        const char* dir;
        const char* name;
        const char* joined;
        const char* appended;
    };
    // Both functions get the same input, and just the bare drive sets them apart: "C:" with an
    // empty name gives "C:/" from one and "C:" from the other.
    const Case cases[] = {
        {"C:", "", "C:/", "C:"},
        {"/daten/", "x.txt", "/daten/x.txt", "/daten/x.txt"},
        {"/daten", "x.txt", "/daten/x.txt", "/daten/x.txt"},
        {"/daten/", "/x.txt", "/daten/x.txt", "/daten/x.txt"},
        {"", "x", "x", "x"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PfadZusammensetzen(c.dir, c.name), QString(c.joined)) << c.dir << "+" << c.name;
        EXPECT_EQ(PfadAnhaengen(c.dir, c.name), QString(c.appended)) << c.dir << "+" << c.name;
    }
}

TEST_F(FileHelpers, CopyTreeOverwritesAndKeepsExtraTargetFiles)
{
    write("src/a", "neu");
    write("src/sub/b", "b");
    write("ziel/a", "alt");
    // Copying merges into the target and does not mirror the source, so a file that exists only
    // there has to survive.
    write("ziel/extra", "bleibt");
    VerzeichnisKopieren(path("src"), path("ziel"));
    EXPECT_EQ(read("ziel/a"), "neu");
    EXPECT_EQ(read("ziel/sub/b"), "b");
    EXPECT_EQ(read("ziel/extra"), "bleibt");
}

TEST_F(FileHelpers, DeleteByExtensionIgnoresCaseAndAddsTheDot)
{
    write("d/a.BAK", "");
    write("d/sub/b.bak", "");
    // The extension stands in the middle here, and the next name ends in the letters without a
    // dot; both must stay.
    write("d/c.bak.txt", "");
    write("d/dbak", "");
    DateienLoeschenNachEndung(path("d"), "bak");
    EXPECT_FALSE(QFile::exists(path("d/a.BAK")));
    EXPECT_FALSE(QFile::exists(path("d/sub/b.bak")));
    EXPECT_TRUE(QFile::exists(path("d/c.bak.txt")));
    EXPECT_TRUE(QFile::exists(path("d/dbak")));
    // An empty extension must not be taken as matching every name.
    DateienLoeschenNachEndung(path("d"), "");
    EXPECT_TRUE(QFile::exists(path("d/dbak")));
}

TEST_F(FileHelpers, EmptyTextFileHoldsOneEmptyLine)
{
    write("t", "alter Inhalt");
    LeereTextdateiAnlegen(path("t"));
    EXPECT_EQ(read("t"), "\r\n");
}

TEST_F(FileHelpers, CopyFileRespectsOverwrite)
{
    write("a", "a");
    write("b", "b");
    EXPECT_THROW(KopiereDatei(path("a"), path("b"), false), EFileError);
    // The refused copy must also leave the old content untouched.
    EXPECT_EQ(read("b"), "b");
    KopiereDatei(path("a"), path("b"), true);
    EXPECT_EQ(read("b"), "a");
    EXPECT_THROW(KopiereDatei(path("fehlt"), path("c"), true), EFileError);
}

TEST_F(FileHelpers, ReadFirstLineOfTextAndOfRecords)
{
    // The text starts with a UTF-8 byte order mark and ends its lines with CR LF; neither may show
    // in the result.
    write("t", "\xEF\xBB\xBF" "erste Zeile äö\r\nzweite\r\n");
    EXPECT_EQ(ReadFirstLine(path("t"), 0, 0), QStringLiteral("erste Zeile äö"));
    write("r", "ABCDEFGH");
    EXPECT_EQ(ReadFirstLine(path("r"), 3, 0), QStringLiteral("ABC"));
    // The file holds 8 bytes, so a record of 9 is incomplete and comes back empty.
    EXPECT_EQ(ReadFirstLine(path("r"), 9, 0), QString());
}

TEST_F(FileHelpers, FileSizeOfFirstMatch)
{
    write("d/x1.dat", "12345");
    EXPECT_EQ(GetFileSizeByName(path("d/x1.dat")), 5);
    EXPECT_EQ(GetFileSizeByName(path("d/*.dat")), 5);
    EXPECT_EQ(GetFileSizeByName(path("d/*.txt")), -1);
}

TEST_F(FileHelpers, SecureDeleteOverwritesTwicePerPassEndingWithC1)
{
    // 5000 bytes make one full block of 4096 and a rest of 904, so the partial last write is
    // covered too.
    write("geheim", QByteArray(5000, 'g'));
    // The hard link keeps the overwritten data readable after the delete.
    ASSERT_EQ(::link(path("geheim").toLocal8Bit().constData(), path("spur").toLocal8Bit().constData()), 0);
    SecureDeleteFile(path("geheim"), 1);
    EXPECT_FALSE(QFile::exists(path("geheim")));
    // The link shares the file's data, so it shows the pattern only if the overwriting happened in
    // place; the last of the two rounds leaves 0xC1.
    EXPECT_EQ(read("spur"), QByteArray(5000, char(0xC1)));

    write("null", QByteArray(10, 'n'));
    ASSERT_EQ(::link(path("null").toLocal8Bit().constData(), path("spur0").toLocal8Bit().constData()), 0);
    // Zero passes mean zero rounds: the file goes, but its content stays readable through the
    // link.
    SecureDeleteFile(path("null"), 0);
    EXPECT_FALSE(QFile::exists(path("null")));
    EXPECT_EQ(read("spur0"), QByteArray(10, 'n'));

    // A missing file must pass without an exception.
    SecureDeleteFile(path("gibtsnicht"), 3);
}

TEST(SystemHelpers, UniqueTempNameIsHexDateTimeAndCounter)
{
    const QString a = GetUniqueTempName();
    const QString b = GetUniqueTempName();
    const QRegularExpression form(QStringLiteral("^[0-9a-f]{8}[0-9]{1,2}$"));
    EXPECT_TRUE(form.match(a).hasMatch()) << a.toStdString();
    // Both calls may fall into the same two-second step and share their first eight digits, so the
    // counter alone has to tell them apart.
    EXPECT_NE(a.mid(8).toInt(), b.mid(8).toInt());
    EXPECT_TRUE(GetTempDir().endsWith(u'/'));
}

TEST(SystemHelpers, ExecuteCommandRaisesWithTheOutputOnFailure)
{
    EXPECT_NO_THROW(ExecuteCommand(QStringLiteral("true"), false));
    try {
        // The quotes keep the script together as one argument. It writes to standard error, so the
        // message proves that this channel is captured as well.
        ExecuteCommand(QStringLiteral("sh -c \"echo Fehler: kaputt >&2; exit 1\""), true);
        ADD_FAILURE() << "no exception";
    } catch (const ECommandExecException& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Fehler: kaputt\n"));
        EXPECT_EQ(e.exitCode(), 1);
    }
    EXPECT_THROW(ExecuteCommand(QStringLiteral("/gibt/es/nicht"), false), EFileError);
}

TEST(SystemHelpers, AResponsiveCommandIsBusyUntilItsOutputIsRead)
{
    struct Case {
        const char* command;
        bool responsive;
        QList<bool> busy;
    };
    const Case cases[] = {
        {"true", true, {true, false}},
        {"sh -c \"exit 3\"", true, {true, false}},
        {"/gibt/es/nicht", true, {true, false}},
        {"true", false, {}},
    };
    for (const Case& c : cases) {
        QList<bool> seen;
        SetCommandBusyHook([&seen](bool busy) { seen << busy; });
        try {
            ExecuteCommand(QString::fromUtf8(c.command), c.responsive);
        } catch (const Exception&) {
            // the failures themselves are tested above
        }
        // The hook refers to the local list, so it has to be removed before the list goes out of
        // scope.
        SetCommandBusyHook({});
        EXPECT_EQ(seen, c.busy) << c.command;
    }
}

TEST(SystemHelpers, LocalIpAddressIsTheLastIPv4AddressOfTheHostName)
{
    // the resolver's own answer, read through getent
    char host[65] = {};
    ASSERT_EQ(gethostname(host, 64), 0);
    QProcess getent;
    getent.start(QStringLiteral("getent"), {QStringLiteral("ahostsv4"), QString::fromLocal8Bit(host)});
    ASSERT_TRUE(getent.waitForFinished(30000));
    QString expected;
    // getent prints a line per address and socket type. Keeping the STREAM lines matches the
    // socket type the function asks for, and the last one wins there too.
    for (const QString& line : QString::fromLatin1(getent.readAllStandardOutput()).split(u'\n'))
        if (line.contains(QLatin1String(" STREAM")))
            expected = line.section(u' ', 0, 0);
    const QString ip = GetLocalIPAddress();
    // If the host name does not resolve, both sides are empty and the test still holds.
    EXPECT_EQ(ip, expected) << host;
    if (!expected.isEmpty())
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d+\\.\\d+\\.\\d+\\.\\d+$")).match(ip).hasMatch()) << ip.toStdString();
}
