/*
 * Checks the packing and unpacking of directory trees against streams written by hand and by round
 * trips. inflateAll opens a packed file so that its tagged values can be compared byte by byte,
 * and deflateAll turns hand-made values into a file for the unpacker; both call zlib directly,
 * independent of the code under test. Tests work in the folder of their fixture through its path,
 * write and read helpers. The refusal tests also check that no file appeared where none may be.
 */
#include "platform/files/directorypack.h"
#include "platform/files/fileerror.h"
#include "testsupport/tempfoldertest.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

#include <gtest/gtest.h>
#include <zlib.h>

using namespace orvik;

namespace {

QByteArray inflateAll(const QByteArray& packed)
{
    z_stream z{};
    inflateInit(&z);
    QByteArray out;
    char buf[4096];
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.constData()));
    z.avail_in = static_cast<uInt>(packed.size());
    int rc;
    // Z_OK means more may follow, so the loop runs until another code comes. Input that ends too
    // early stops it with an error code, which the check below turns into a test failure.
    do {
        z.next_out = reinterpret_cast<Bytef*>(buf);
        z.avail_out = sizeof buf;
        rc = inflate(&z, Z_NO_FLUSH);
        out.append(buf, static_cast<qsizetype>(sizeof buf - z.avail_out));
    } while (rc == Z_OK);
    inflateEnd(&z);
    EXPECT_EQ(rc, Z_STREAM_END);
    return out;
}

QByteArray deflateAll(const QByteArray& plain)
{
    // The size goes in as the room available and comes back as the bytes used, hence the resize
    // afterwards.
    uLongf size = compressBound(static_cast<uLong>(plain.size()));
    QByteArray out(static_cast<qsizetype>(size), '\0');
    compress(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(plain.constData()),
             static_cast<uLong>(plain.size()));
    out.resize(static_cast<qsizetype>(size));
    return out;
}

class DirectoryPack : public orvik::testing::TempFolderTest {
protected:
    // Relative file paths and contents below a folder, sorted.
    QMap<QString, QByteArray> tree(const QString& rel) const { return orvik::testing::fileTree(path(rel)); }
};

} // namespace

TEST_F(DirectoryPack, EmptyDirectoryIsListBeginAndEndInADefaultLevelZlibStream)
{
    QDir().mkpath(path("leer"));
    VerzeichnisPacken(path("leer"), path("leer.pack"));
    const QByteArray packed = read("leer.pack");
    ASSERT_GE(packed.size(), 2);
    // The zlib header bytes of the default compression level with a 32 KiB window.
    EXPECT_EQ(packed.left(2), QByteArray("\x78\x9c"));
    EXPECT_EQ(inflateAll(packed), QByteArray("\x01\x00", 2));
}

// Golden stream of a small tree: names relative with "\", walked in name
// order, sizes with the shortest integer tag, contents raw.
TEST_F(DirectoryPack, WritesTheGoldenStream)
{
    write("src/a.txt", "hallo");
    write("src/b/c.bin", QByteArray(200, 'x'));
    write("src/Ä.txt", "");
    QDir().mkpath(path("src/leer"));
    VerzeichnisPacken(path("src"), path("src.pack"));

    QByteArray expected("\x01", 1);
    // Literals are split after a hex escape where the next character could be read as another hex
    // digit, as in "\x05" "a". The explicit lengths are needed because the values contain zero
    // bytes.
    expected += QByteArray("\x06\x05" "a.txt" "\x02\x05" "hallo", 14);
    // 200 is 0xC8 and takes tag 3 with two bytes, low byte first, whereas the 5 above fits the
    // single byte of tag 2.
    expected += QByteArray("\x06\x07" "b\\c.bin" "\x03\xc8\x00", 12) + QByteArray(200, 'x');
    // The length counts UTF-8 bytes: two for "Ä" and four for ".txt" make 6. The empty file has
    // size 0 and no content bytes, and the empty folder leaves no trace.
    expected += QByteArray("\x14\x06\x00\x00\x00", 5) + QByteArray("Ä.txt") + QByteArray("\x02\x00", 2);
    expected += QByteArray("\x00", 1);
    EXPECT_EQ(inflateAll(read("src.pack")).toHex(), expected.toHex());
}

TEST_F(DirectoryPack, NameOfMostlyNonLatinCharactersIsStoredAsUtf16)
{
    write("src/日本", "x");
    VerzeichnisPacken(path("src"), path("src.pack"));
    // Here the length counts UTF-16 units: 2, followed by four bytes, low byte first. The same
    // name would take six bytes in UTF-8.
    const QByteArray expected = QByteArray("\x01\x12\x02\x00\x00\x00\xe5\x65\x2c\x67\x02\x01x\x00", 14);
    EXPECT_EQ(inflateAll(read("src.pack")).toHex(), expected.toHex());
}

TEST_F(DirectoryPack, ReaderAcceptsEveryStringAndIntegerForm)
{
    // 99 + 1 + 99 + 1 + 100 = 300 characters, or 0x012C, more than a one-byte length can hold. The
    // separators keep each part short enough for a file system name.
    const QByteArray longName = QByteArray(99, 'n') + '\\' + QByteArray(99, 'n') + '\\' + QByteArray(100, 'n');
    QByteArray plain("\x01", 1);
    plain += QByteArray("\x0c\x2c\x01\x00\x00", 5) + longName + QByteArray("\x02\x01", 2) + "1";
    plain += QByteArray("\x12\x03\x00\x00\x00" "d\x00\\\x00\xfc\x00", 11) + QByteArray("\x03\x02\x00", 3) + "22";
    plain += QByteArray("\x14\x03\x00\x00\x00" "\xc3\xa4z", 8) + QByteArray("\x04\x03\x00\x00\x00", 5) + "333";
    plain += QByteArray("\x00", 1);
    write("hand.pack", deflateAll(plain));
    VerzeichnisEntpacken(path("hand.pack"), path("out"));
    QMap<QString, QByteArray> expected{{QString::fromLatin1(longName).replace(u'\\', u'/'), "1"}, {QStringLiteral("d/ü"), "22"}, {QStringLiteral("äz"), "333"}};
    EXPECT_EQ(tree("out"), expected);
}

TEST_F(DirectoryPack, RoundTripsATreeWithNonAsciiNamesHiddenAndLargeFiles)
{
    // The odd 17 bytes leave an incomplete last block, and contents that depend on the position
    // make a lost or swapped block show up.
    QByteArray big(3 * 1024 * 1024 + 17, '\0');
    for (qsizetype i = 0; i < big.size(); ++i)
        big[i] = static_cast<char>((i * 2654435761u) >> 24);
    write("src/Prüfungen/Übersicht ß.txt", "Grüße");
    write("src/.versteckt", "h");
    write("src/tief/er/und/tiefer/datei", "t");
    write("src/gross.bin", big);
    write("src/leer.txt", "");
    QDir().mkpath(path("src/leerer Ordner"));
    VerzeichnisPacken(path("src"), path("src.pack"));
    VerzeichnisEntpacken(path("src.pack"), path("ziel/neu"));
    EXPECT_EQ(tree("ziel/neu"), tree("src"));
    // The format holds files only; empty folders are not reproduced.
    EXPECT_FALSE(QFileInfo::exists(path("ziel/neu/leerer Ordner")));
}

TEST_F(DirectoryPack, UnpackOverwritesAndKeepsOtherFiles)
{
    write("src/a", "neu");
    VerzeichnisPacken(path("src"), path("p"));
    // The old content is longer than the new one, so a missing truncation would leave its tail
    // behind.
    write("ziel/a", "alt und länger");
    write("ziel/b", "bleibt");
    VerzeichnisEntpacken(path("p"), path("ziel"));
    EXPECT_EQ(read("ziel/a"), "neu");
    EXPECT_EQ(read("ziel/b"), "bleibt");
}

TEST_F(DirectoryPack, PackedFileInsideThePackedFolderIsSkipped)
{
    write("src/a", "x");
    // The packed file already lies in the folder while it is being walked, so without the
    // exception it would be packed into itself.
    VerzeichnisPacken(path("src"), path("src/selbst.pack"));
    VerzeichnisEntpacken(path("src/selbst.pack"), path("ziel"));
    EXPECT_EQ(tree("ziel").keys(), QStringList{"a"});
}

TEST_F(DirectoryPack, UnsafeNamesAreRefusedBeforeAnythingIsWritten)
{
    const QByteArray unsafe[] = {"..\\boese", "a\\..\\..\\boese", "\\etc\\boese", "/tmp/boese", "C:\\boese",
                                 "a\\\\b", ".\\a", "a/../../b"};
    for (const QByteArray& name : unsafe) {
        QByteArray plain("\x01", 1);
        // A harmless entry comes first, so an unpacker that checked names only as it went along
        // would already have written "ok" by the time it met the bad one.
        plain += QByteArray("\x06\x02" "ok\x02\x01" "1", 7);
        plain += QByteArray("\x06", 1) + char(name.size()) + name + QByteArray("\x02\x01" "2", 3);
        plain += QByteArray("\x00", 1);
        write("boese.pack", deflateAll(plain));
        QDir(path("ziel")).removeRecursively();
        try {
            VerzeichnisEntpacken(path("boese.pack"), path("ziel/innen"));
            ADD_FAILURE() << "accepted " << name.constData();
        } catch (const EFileError& e) {
            EXPECT_TRUE(e.message().contains(QStringLiteral("unzulässigen Dateinamen"))) << e.what();
            EXPECT_TRUE(e.message().contains(QStringLiteral("nichts entpackt")));
        }
        // The target is "ziel/innen", so a name climbing one level would land in "ziel"; its
        // absence shows that not even the target folder was made.
        EXPECT_FALSE(QFileInfo::exists(path("ziel"))) << name.constData();
        EXPECT_FALSE(QFileInfo::exists(path("boese")));
    }
}

TEST_F(DirectoryPack, LinkedFolderInsideTheTargetIsNotFollowed)
{
    write("src/link/x", "boese");
    VerzeichnisPacken(path("src"), path("p"));
    QDir().mkpath(path("draussen"));
    QDir().mkpath(path("ziel"));
    // The name "link\x" is harmless in itself; only the link already present in the target would
    // lead it outside.
    ASSERT_TRUE(QFile::link(path("draussen"), path("ziel/link")));
    EXPECT_THROW(VerzeichnisEntpacken(path("p"), path("ziel")), EFileError);
    EXPECT_FALSE(QFileInfo::exists(path("draussen/x")));
}

TEST_F(DirectoryPack, TruncatedOrDamagedFileRaisesAndWritesNothing)
{
    write("src/a", "eins");
    write("src/b", QByteArray(5000, 'b'));
    VerzeichnisPacken(path("src"), path("p"));
    const QByteArray whole = read("p");
    // A zlib stream ends with a four-byte checksum, so cutting six bytes also takes two of the
    // compressed data. The last case is intact zlib, but its entry declares 5 bytes and holds 2.
    const QByteArray cuts[] = {whole.left(whole.size() - 6), whole.left(whole.size() / 2), QByteArray("kein zlib"),
                               deflateAll(QByteArray("\x01\x06\x01" "a\x02\x05" "ab", 8))};
    for (const QByteArray& cut : cuts) {
        write("cut", cut);
        EXPECT_THROW(VerzeichnisEntpacken(path("cut"), path("ziel")), EFileError);
        EXPECT_FALSE(QFileInfo::exists(path("ziel")));
    }
}

TEST_F(DirectoryPack, MissingSourceFolderRaisesAndLeavesNoFile)
{
    // The packer must notice the missing folder itself, as an empty folder is valid and would give
    // a packed file.
    EXPECT_THROW(VerzeichnisPacken(path("fehlt"), path("p")), EFileError);
    EXPECT_FALSE(QFileInfo::exists(path("p")));
}
