/*
 * Checks ZipArchive by writing archives, reading them back and feeding it damaged or hostile ones.
 * Where the test must see or create what ZipArchive does not offer, such as compression methods,
 * encryption methods or forbidden names, it uses libzip directly. Two kinds of failure are told
 * apart throughout: a problem of the whole archive raises an exception, while a problem of one
 * entry becomes a message in the extraction result and lowers its count of extracted files. Nearly
 * all tests work in the temporary folder of their fixture.
 */
#include "platform/files/ziparchive.h"
#include "testsupport/tempfoldertest.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <zip.h>

using namespace orvik;

namespace {

class ZipArchiveTest : public orvik::testing::TempFolderTest {
protected:
    // A source tree with a sub-folder, a stored suffix and binary content.
    void fillSource()
    {
        write("src/JG1612.sql", QByteArray("INSERT INTO schueler VALUES (1);\n").repeated(200));
        write("src/sub/deeper/P4PlanJahrg_JG1612.dat", "plan");
        write("src/photo.JPG", QByteArray(3000, '\x7f'));
        QByteArray binary;
        // Every byte value occurs once, so any conversion of line ends, zero bytes or character
        // sets would change the content.
        for (int i = 0; i < 256; ++i)
            binary.append(static_cast<char>(i));
        write("src/sub/binary.bin", binary);
    }
    // An archive holding one entry under a name of our choosing.
    void rawArchive(const QString& rel, const char* name, bool link = false)
    {
        int err = 0;
        // Goes through libzip because ZipArchive::addFile refuses such names itself.
        zip_t* za = zip_open(QFile::encodeName(path(rel)).constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
        ASSERT_NE(za, nullptr);
        // libzip reads the buffer only when the archive is closed, so the data has to live until
        // then; the 0 passed below tells it not to free the memory.
        static const char data[] = "evil";
        zip_source_t* src = zip_source_buffer(za, data, 4, 0);
        const zip_int64_t idx = zip_file_add(za, name, src, 0);
        ASSERT_GE(idx, 0);
        // Unix file modes sit in the upper 16 bits of the external attributes, so the link type is
        // shifted there. The entry's content then counts as the target of the link.
        if (link)
            zip_file_set_external_attributes(za, static_cast<zip_uint64_t>(idx), 0, ZIP_OPSYS_UNIX,
                                             static_cast<zip_uint32_t>(S_IFLNK | 0777) << 16);
        ASSERT_EQ(zip_close(za), 0);
    }
};

} // namespace

TEST_F(ZipArchiveTest, FolderRoundTripKeepsRelativeNamesContentAndComment)
{
    fillSource();
    // The last three bytes are not valid UTF-8, so the comment only survives if it is handled as
    // raw bytes.
    QByteArray comment("Jahrgang=1612\r\nZeile mit \xe4\xf6\xfc\r\n");
    EXPECT_EQ(ZipArchive::createFromFolder(path("a.sv9m"), path("src"), comment, {}), 4);
    EXPECT_EQ(ZipArchive::comment(path("a.sv9m")), comment);
    EXPECT_EQ(ZipArchive::entryCount(path("a.sv9m")), 4);
    EXPECT_FALSE(ZipArchive::isEncrypted(path("a.sv9m")));
    QStringList names = ZipArchive::entryNames(path("a.sv9m"));
    // Sorted because the order of the entries in the archive is not part of what is tested.
    names.sort();
    EXPECT_EQ(names, (QStringList{"JG1612.sql", "photo.JPG", "sub/binary.bin", "sub/deeper/P4PlanJahrg_JG1612.dat"}));

    const ZipExtractResult r = ZipArchive::extractAll(path("a.sv9m"), path("out"), {});
    EXPECT_EQ(r.entries, 4);
    EXPECT_EQ(r.extracted, 4);
    EXPECT_TRUE(r.messages.isEmpty());
    for (const char* rel : {"JG1612.sql", "photo.JPG", "sub/binary.bin", "sub/deeper/P4PlanJahrg_JG1612.dat"})
        EXPECT_EQ(read(QStringLiteral("out/") + rel), read(QStringLiteral("src/") + rel)) << rel;
}

TEST_F(ZipArchiveTest, StoreSuffixesAreStoredOthersDeflated)
{
    fillSource();
    ZipArchive::createFromFolder(path("a.zip"), path("src"), {}, {});
    int err = 0;
    zip_t* za = zip_open(QFile::encodeName(path("a.zip")).constData(), ZIP_RDONLY, &err);
    ASSERT_NE(za, nullptr);
    zip_stat_t st;
    // 3000 equal bytes would shrink well, so storing them can only come from the suffix; its upper
    // case also shows that case is ignored.
    ASSERT_EQ(zip_stat(za, "photo.JPG", 0, &st), 0);
    EXPECT_EQ(st.comp_method, ZIP_CM_STORE);
    ASSERT_EQ(zip_stat(za, "JG1612.sql", 0, &st), 0);
    EXPECT_EQ(st.comp_method, ZIP_CM_DEFLATE);
    EXPECT_LT(st.comp_size, st.size);
    // Closes the archive without writing anything back.
    zip_discard(za);
}

TEST_F(ZipArchiveTest, PasswordWritesAes256AndIsNeededToRead)
{
    fillSource();
    // The umlaut makes the password depend on its encoding, which has to be the same for writing
    // and reading.
    ZipArchive::createFromFolder(path("p.zip"), path("src"), "c", QStringLiteral("Grün-42"));
    EXPECT_TRUE(ZipArchive::isEncrypted(path("p.zip")));
    int err = 0;
    zip_t* za = zip_open(QFile::encodeName(path("p.zip")).constData(), ZIP_RDONLY, &err);
    zip_stat_t st;
    ASSERT_EQ(zip_stat(za, "JG1612.sql", 0, &st), 0);
    EXPECT_EQ(st.encryption_method, ZIP_EM_AES_256);
    zip_discard(za);

    EXPECT_TRUE(ZipArchive::testPassword(path("p.zip"), QStringLiteral("Grün-42")));
    EXPECT_FALSE(ZipArchive::testPassword(path("p.zip"), QStringLiteral("falsch")));
    // A missing password and a wrong one must raise the same exception type, so a caller can ask
    // again in both cases.
    for (const QString& wrong : {QString(), QStringLiteral("falsch")})
        EXPECT_THROW(ZipArchive::extractAll(path("p.zip"), path("bad"), wrong), EZipWrongPassword);
    // A failed attempt may not leave a file under the final name.
    EXPECT_FALSE(QFileInfo::exists(path("bad/JG1612.sql")));
    const ZipExtractResult r = ZipArchive::extractAll(path("p.zip"), path("out"), QStringLiteral("Grün-42"));
    EXPECT_EQ(r.extracted, 4);
    EXPECT_EQ(read("out/sub/binary.bin"), read("src/sub/binary.bin"));
}

TEST_F(ZipArchiveTest, ReadsTraditionalEncryption)
{
    // ZIP_TEST_DATA is a string literal set by the build, joined here with the file name. The
    // archive is a ready-made one because ZipArchive writes AES, as the test above shows.
    const QString archive = QStringLiteral(ZIP_TEST_DATA "/zip_pkware.zip");
    EXPECT_TRUE(ZipArchive::isEncrypted(archive));
    EXPECT_THROW(ZipArchive::extractAll(archive, path("bad"), QStringLiteral("falsch")), EZipWrongPassword);
    EXPECT_THROW(ZipArchive::extractAll(archive, path("bad"), {}), EZipWrongPassword);
    const ZipExtractResult r = ZipArchive::extractAll(archive, path("out"), QStringLiteral("geheim"));
    EXPECT_EQ(r.extracted, 2);
    EXPECT_EQ(read("out/a.txt"), QByteArray("Hallo Welt\n"));
    EXPECT_EQ(read("out/sub/b.sql"), QByteArray("Unterordner Inhalt\n"));
    EXPECT_EQ(ZipArchive::comment(archive), QByteArray("Jahrgang=1612"));
}

TEST_F(ZipArchiveTest, WrongPasswordsNeverPassTraditionalCheck)
{
    // The one-byte key check lets about 1 in 256 wrong keys through; the
    // CRC must catch those.
    const QString archive = QStringLiteral(ZIP_TEST_DATA "/zip_pkware.zip");
    // At 1 in 256, some two of the 600 passwords can be expected to pass the key check, so the CRC
    // comparison really gets exercised.
    for (int i = 0; i < 600; ++i)
        ASSERT_FALSE(ZipArchive::testPassword(archive, QStringLiteral("pw%1").arg(i))) << i;
}

TEST(ZipArchiveNames, SafeNames)
{
    struct Case {
        const char* name;
        bool safe;
    };
    // A trailing "/" marks a folder and is allowed, whereas an empty part inside the name is not.
    // Backslashes count as separators, a drive letter is refused even without a slash after it,
    // and so are control characters.
    const Case cases[] = {
        {"a.sql", true},        {"sub/b.sql", true},     {"sub/", true},
        {"../a.sql", false},    {"sub/../../a", false},  {"..", false},
        {"/etc/passwd", false}, {"\\x\\a", false},       {"C:/x", false},
        {"C:x", false},         {"a\\..\\..\\b", false}, {"a//b", false},
        {"./a", false},         {"", false},             {"a\nb", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ZipArchive::isSafeEntryName(QString::fromUtf8(c.name)), c.safe) << c.name;
}

TEST_F(ZipArchiveTest, UnsafeEntriesRefuseTheWholeExtraction)
{
    // The destination is "out/inner", so a name that climbs one level would end up as
    // "out/escape.txt", which is checked at the end.
    for (const char* name : {"../escape.txt", "/tmp/abs.txt", "C:/drive.txt", "a/../../escape.txt"}) {
        rawArchive("bad.zip", name);
        EXPECT_THROW(ZipArchive::extractAll(path("bad.zip"), path("out/inner"), {}), EFileError) << name;
    }
    // The name itself is harmless here; the entry is refused for its type, since a link could
    // redirect whatever is written through it later.
    rawArchive("link.zip", "link", true);
    EXPECT_THROW(ZipArchive::extractAll(path("link.zip"), path("out/inner"), {}), EFileError);
    EXPECT_FALSE(QFileInfo::exists(path("out/escape.txt")));
    EXPECT_FALSE(QFileInfo::exists(path("out/inner/link")));
}

TEST_F(ZipArchiveTest, LinkInDestinationDoesNotLeadOutside)
{
    write("src/sub/x.txt", "x");
    ZipArchive::createFromFolder(path("a.zip"), path("src"), {}, {});
    QDir().mkpath(path("out"));
    QDir().mkpath(path("elsewhere"));
    ASSERT_TRUE(QFile::link(path("elsewhere"), path("out/sub")));
    // The archive is in order and just the destination holds a link, so this counts as the failure
    // of one entry: no exception, but a message and nothing extracted.
    const ZipExtractResult r = ZipArchive::extractAll(path("a.zip"), path("out"), {});
    EXPECT_EQ(r.extracted, 0);
    EXPECT_EQ(r.messages.size(), 1);
    EXPECT_FALSE(QFileInfo::exists(path("elsewhere/x.txt")));
}

TEST_F(ZipArchiveTest, AddFileCreatesOrExtendsAndKeepsComment)
{
    write("dump.sql", "dump");
    write("other.sql", "other");
    ZipArchive::addFile(path("one.zip"), path("dump.sql"), "dump.sql", QStringLiteral("abcd"));
    ZipArchive::setComment(path("one.zip"), "Kommentar");
    // The second file is added without a password, so the archive mixes an encrypted and a plain
    // entry. The comment set in between must survive the rewriting.
    ZipArchive::addFile(path("one.zip"), path("other.sql"), "other.sql", {});
    EXPECT_EQ(ZipArchive::comment(path("one.zip")), QByteArray("Kommentar"));
    EXPECT_EQ(ZipArchive::entryCount(path("one.zip")), 2);
    EXPECT_THROW(ZipArchive::addFile(path("one.zip"), path("dump.sql"), "../x.sql", {}), EFileError);
    EXPECT_TRUE(ZipArchive::testPassword(path("one.zip"), QStringLiteral("abcd")));
    // The password is needed for one entry and must not get in the way of the other.
    EXPECT_EQ(ZipArchive::extractAll(path("one.zip"), path("out"), QStringLiteral("abcd")).extracted, 2);
    EXPECT_EQ(read("out/dump.sql"), QByteArray("dump"));
}

TEST_F(ZipArchiveTest, FailuresNameTheFile)
{
    write("notazip.sv9m", "no zip at all");
    try {
        // The exception is caught by hand because the text of its message matters here, not just
        // its type.
        ZipArchive::comment(path("notazip.sv9m"));
        FAIL();
    } catch (const EFileError& e) {
        EXPECT_TRUE(e.message().contains("notazip.sv9m"));
    }
    EXPECT_THROW(ZipArchive::entryCount(path("missing.zip")), EFileError);
    // A missing source folder is an error and must not pass as an empty archive.
    EXPECT_THROW(ZipArchive::createFromFolder(path("x.zip"), path("nofolder"), {}, {}), EFileError);
}

TEST_F(ZipArchiveTest, CorruptEntryIsReportedNotExtracted)
{
    write("src/a.sql", QByteArray("data line\n").repeated(500));
    ZipArchive::createFromFolder(path("a.zip"), path("src"), {}, {});
    QFile f(path("a.zip"));
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    QByteArray bytes = f.readAll();
    // The local header takes 30 bytes and the name "a.sql" another 5, so the offset has to lie
    // beyond these; a longer name would move the data. XOR with a non-zero value always changes
    // the byte.
    bytes[60] = static_cast<char>(bytes[60] ^ 0x55); // inside the compressed data
    // Reading moved the position to the end, so without the seek the bytes would be appended.
    f.seek(0);
    f.write(bytes);
    f.close();
    const ZipExtractResult r = ZipArchive::extractAll(path("a.zip"), path("out"), {});
    // The damage shows only while the entry is read, so the archive still counts one entry but
    // extracts none.
    EXPECT_EQ(r.entries, 1);
    EXPECT_EQ(r.extracted, 0);
    EXPECT_EQ(r.messages.size(), 1);
}

TEST_F(ZipArchiveTest, DecompressionBombsAndOversizedArchivesAreNotExtracted)
{
    // 16 MiB of zeros deflate to some 16 KiB
    write("bombe/JG1612.sql", QByteArray(16 * 1024 * 1024, '\0'));
    ZipArchive::createFromFolder(path("bombe.zip"), path("bombe"), {}, {});
    // The line has 33 bytes, so 2000 of them make the 66,000 that the messages below refer to.
    write("ehrlich/JG1612.sql", QByteArray("INSERT INTO schueler VALUES (1);\n").repeated(2000));
    ZipArchive::createFromFolder(path("ehrlich.zip"), path("ehrlich"), {}, {});
    QFile::copy(path("ehrlich.zip"), path("luegt.zip"));
    // declares 1000 bytes and holds 66,000
    ASSERT_TRUE(orvik::testing::setDeclaredZipSize(path("luegt.zip"), 1000));

    struct Case {
        const char* archive;
        qint64 spaceLimit;
        const char* says;
    };
    // The first archive fails on its growth: 16 MiB from some 16 KiB is about a thousandfold, far
    // above 250. The second fails on space, as it needs 66,000 bytes with 60,000 allowed.
    const Case cases[] = {
        {"bombe.zip", -1, "würde beim Entpacken auf mehr als das 250-fache wachsen"},
        {"ehrlich.zip", 60000, "es braucht 66.000 Bytes, frei sind nur 60.000 Bytes."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.archive);
        const QString out = path(QStringLiteral("out-") + QLatin1String(c.archive));
        try {
            ZipArchive::extractAll(path(QLatin1String(c.archive)), out, {}, c.spaceLimit);
            ADD_FAILURE() << "extracted";
        } catch (const EFileError& e) {
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.says))) << e.message().toStdString();
        }
        // Both refusals have to come before the entry is written, or at least leave no file
        // behind.
        EXPECT_FALSE(QFileInfo::exists(out + QStringLiteral("/JG1612.sql")));
    }
    // an entry larger than it says is cut off there and not kept
    const ZipExtractResult lying = ZipArchive::extractAll(path("luegt.zip"), path("out-luegt"), {});
    EXPECT_EQ(lying.extracted, 0);
    EXPECT_EQ(lying.messages, QStringList{QStringLiteral("JG1612.sql: die Datei ist größer als angegeben (1000 Bytes); "
                                                         "sie wurde nicht entpackt")});
    EXPECT_FALSE(QFileInfo::exists(path("out-luegt/JG1612.sql")));
    // the honest archive itself fits
    EXPECT_EQ(ZipArchive::extractAll(path("ehrlich.zip"), path("out"), {}).extracted, 1);
}
