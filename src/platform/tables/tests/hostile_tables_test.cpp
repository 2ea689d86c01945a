// Damaged and hostile dBase and Paradox files, each made here from a sound
// one: the reader refuses them with a German message (or, for shared
// memos, reads them without a copy per record) and never hangs.
#include "tablefixtures.h"

#include "platform/dataset/memorytable.h"
#include "platform/tables/codepage.h"
#include "platform/tables/dbftablereader.h"
#include "platform/tables/memofile.h"
#include "platform/tables/paradoxtablereader.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <shapefil.h>

#include <functional>

#include <gtest/gtest.h>

using namespace orvik;

namespace {

// A file that does not open gives an empty array.
QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Overwrites two bytes in place in little-endian order and never grows the array, so at + 2 must
// lie within it. The non-const data() detaches a shared array first, so damaging a copy leaves the
// original bytes alone.
void put16(QByteArray& b, qsizetype at, quint16 v) { qToLittleEndian(v, b.data() + at); }
void put32(QByteArray& b, qsizetype at, quint32 v) { qToLittleEndian(v, b.data() + at); }

// The message of the TableReadError that reading raises, "" when none.
QString refusal(const std::function<void(MemoryTable&)>& read)
{
    // A fresh table for each attempt. Other exception types are not caught here and fail the test,
    // so an empty result means that reading went through.
    MemoryTable t;
    try {
        read(t);
    } catch (const TableReadError& e) {
        return e.message();
    }
    return {};
}

QString readParadox(const QString& path)
{
    return refusal([&](MemoryTable& t) { ParadoxTableReader(path, Codepage::cp437()).readInto(t); });
}

QString readDbf(const QString& path)
{
    return refusal([&](MemoryTable& t) { DbfTableReader(path, Codepage::windows1252()).readInto(t); });
}

// Sizes in bytes, taken from a table's header and used to find the blocks to damage.
struct PxLayout {
    int recordSize, headerSize, blockSize;
};

PxLayout layoutOf(const QByteArray& b)
{
    // Record size at offset 0, header size at 2, both 16 bits; byte 5 counts the block size in
    // units of 1024. The uchar cast keeps counts above 127 from turning negative.
    return {qFromLittleEndian<quint16>(b.constData()), qFromLittleEndian<quint16>(b.constData() + 2), uchar(b[5]) * 1024};
}

// The length in field NOTIZ's ten-byte tail, in a record: after NAME, NR,
// BETRAG, GEBDAT, AKTIV, the ten inline bytes and the place.
constexpr int notizLength = 20 + 4 + 8 + 4 + 1 + 10 + 4;

} // namespace

// Damages a copy of one sound table in a different way per case and expects a message that fits
// the damage. The checks on the sound file come first because the offsets used in the cases depend
// on its layout.
TEST(HostileParadox, DamagedHeadersFieldsAndBlobsAreRefused)
{
    QTemporaryDir dir;
    const QString sound = dir.filePath(QStringLiteral("sound.db"));
    std::vector<orvik::testing::PxRow> rows;
    // The first record alone has a note of 300 bytes that needs the blob file; the other notes, at
    // 4 bytes, fit into the ten inline bytes. 120 records of 57 bytes make 6840 bytes, enough to
    // fill more than one block.
    for (int i = 0; i < 120; ++i)
        rows.push_back({"Name", i, 1.5, QDate(2000, 1, 1), true, QByteArray(i == 0 ? 300 : 4, 'n')});
    orvik::testing::writeParadox(sound, rows, 437);
    const QByteArray good = bytesOf(sound);
    const PxLayout l = layoutOf(good);
    // Six fields of 20 + 4 + 8 + 4 + 1 + 20 bytes; notizLength is 51, so the length lies in the
    // last six bytes of the record.
    ASSERT_EQ(l.recordSize, 57);
    ASSERT_GT(good.size(), l.headerSize + 2 * l.blockSize) << "the table needs two data blocks";
    // field types and lengths as the writer lays them out
    ASSERT_EQ(good.mid(0x78, 12), QByteArray::fromHex("011404040608020409010c14"));
    // The undamaged table must read without a message, otherwise the refusals below would prove
    // nothing.
    ASSERT_EQ(readParadox(sound), QString());

    struct Case {
        const char* name;
        std::function<void(QByteArray&)> damage;
        const char* says;
        bool opens = false; // the library can open it: only reading it is refused
    };
    // From 0x78 on, each field has a type byte and a length byte, so +1 is the length of NAME, +5
    // of BETRAG and +11 of NOTIZ. Keeping the sum at 57 gets past the length check: 20 + 20
    // becomes 37 + 3, and 20 + 8 becomes 26 + 2. A data block starts with the number of the next
    // block, and its first record follows after six bytes; writing 1 into the second block
    // therefore leads back to the first.
    const Case cases[] = {
        {"a 144-byte start of the table", [](QByteArray& b) { b.truncate(144); }, "kürzer"},
        {"a header that names more blocks than the file holds", [&](QByteArray& b) { b.truncate(l.headerSize + l.blockSize); },
         "kürzer"},
        {"a block chain that loops", [&](QByteArray& b) { put16(b, l.headerSize + l.blockSize, 1); }, "Kette"},
        {"a block chain leading outside the file", [&](QByteArray& b) { put16(b, l.headerSize, 0x7FFF); }, "Kette"},
        {"a block size of zero", [](QByteArray& b) { b[5] = 0; }, "Blockgröße"},
        {"more records than the blocks hold", [](QByteArray& b) { put32(b, 6, 5000); }, "Datensätze"},
        {"field lengths that do not add up to the record", [](QByteArray& b) { b[0x78 + 1] = char(200); },
         "nicht so lang wie ein Datensatz"},
        // the lengths below still add up: NAME takes what the other field gives
        {"a blob field of three bytes", [](QByteArray& b) { b[0x78 + 11] = 3, b[0x78 + 1] = 37; }, "passt nicht", true},
        {"a number field of two bytes", [](QByteArray& b) { b[0x78 + 5] = 2, b[0x78 + 1] = 26; }, "passt nicht", true},
        {"a field name twice", [](QByteArray& b) { b.replace(QByteArray("GEBDAT\0", 7), QByteArray("BETRAG\0", 7)); },
         "mehrmals", true},
        {"a blob longer than the blob file",
         [&](QByteArray& b) { put32(b, l.headerSize + 6 + notizLength, 0xFFFFFFF0u); }, "größer als die Datei", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray b = good;
        c.damage(b);
        const QString path = dir.filePath(QStringLiteral("t.db"));
        orvik::testing::writeBytes(path, b);
        // QFile::copy() does not overwrite, so the blob file of the previous case must go first.
        // The copy has to be named t.mb to belong to t.db.
        QFile::remove(dir.filePath(QStringLiteral("t.mb")));
        QFile::copy(dir.filePath(QStringLiteral("sound.mb")), dir.filePath(QStringLiteral("t.mb")));
        const QString message = readParadox(path);
        EXPECT_TRUE(message.contains(QString::fromUtf8(c.says))) << message.toStdString();
        // The message must also name the damaged file, which is the blob file when the table
        // itself is sound.
        EXPECT_TRUE(message.contains(QStringLiteral("t.db")) || message.contains(QStringLiteral("t.mb")))
            << message.toStdString();
        // the character-set probe opens the table too and must not hang
        EXPECT_EQ(ParadoxTableReader::languagePosition(path), c.opens ? 1 : 0);
    }
}

// With no blob file to read from, a huge length must not carry the reader past the inline part of
// the field: it has to stop at ten bytes, here "abc" and seven zero characters.
TEST(HostileParadox, ANegativeBlobLengthWithoutBlobFileReadsOnlyTheRecord)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ohne.db"));
    orvik::testing::writeParadox(path, {{"Kurz", 1, 2, QDate(2001, 2, 3), false, "abc"}}, 437);
    QFile::remove(dir.filePath(QStringLiteral("ohne.mb")));
    QByteArray b = bytesOf(path);
    const PxLayout l = layoutOf(b);
    // Six bytes of block header, then the first and only record.
    put32(b, l.headerSize + 6 + notizLength, 0xFFFFFFFFu); // the length, -1 as a signed number
    orvik::testing::writeBytes(path, b);
    MemoryTable t;
    ParadoxTableReader(path, Codepage::cp437()).readInto(t);
    ASSERT_EQ(t.recordCount(), 1);
    // the ten bytes in the record, nothing before or after them
    EXPECT_EQ(t.field(5).value().toString(), QStringLiteral("abc").leftJustified(10, QChar(0)));
}

// All 3000 records name the same memo of 1 MiB. As UTF-16 text that is 2 MiB, so a copy per record
// would take about 6 GB; the reader has to decode the memo once and share the text.
TEST(HostileDbase, OneMemoNamedByManyRecordsIsReadAndHeldOnce)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("viele.dbf"));
    orvik::testing::writeDbfSharingOneMemo(path, 3000, 1024 * 1024);
    MemoryTable t;
    DbfTableReader(path, Codepage::windows1252()).readInto(t);
    ASSERT_EQ(t.recordCount(), 3000);
    t.first();
    // Holding this text keeps its buffer alive, and constData() does not detach, so equal pointers
    // below prove one shared buffer.
    const QString one = t.field(5).value().toString();
    EXPECT_EQ(one, QString(1024 * 1024, u'm'));
    t.last();
    // the same decoded text, not a copy per record
    EXPECT_EQ(t.field(5).value().toString().constData(), one.constData());
}

TEST(HostileDbase, MemosTheFileCannotHoldAreRefused)
{
    QTemporaryDir dir;
    struct Case {
        const char* name;
        QByteArray memoFile;         // after the 512-byte header block
        std::vector<int> blocks;     // the memo field of each record
        const char* says;
    };
    // The dBase IV mark is followed by the length in little-endian order: 00 00 00 10 is
    // 0x10000000, about 268 million bytes, in a block of 512.
    const QByteArray dbase4 = QByteArray::fromHex("ffff0800") + QByteArray::fromHex("00000010") + QByteArray(504, 'x');
    // Without an end mark each of the eight memos runs to the end of the file: 64 + 63 + ... + 57
    // = 484 blocks out of a file with 64. No single memo is too long, so the reader has to limit
    // their sum.
    const Case cases[] = {
        {"overlapping memos without end mark", QByteArray(64 * 512, 'o'), {1, 2, 3, 4, 5, 6, 7, 8}, "zusammen"},
        {"a dBase IV memo longer than the file", dbase4, {1}, "größer als die Datei"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QStringLiteral("m.dbf"));
        // One record per entry in blocks; the text "memo" makes the fixture write a memo file that
        // is replaced below.
        std::vector<orvik::testing::DbfRow> rows(c.blocks.size(), {"x", 1, 1.0, true, QDate(2000, 1, 1), "memo"});
        orvik::testing::writeDbf(path, rows, 3);
        // Keeps the header block and drops the memos, so the case's bytes begin at block 1. The
        // resize fills up with zeros if the file was shorter than 512 bytes.
        QByteArray memo = bytesOf(dir.filePath(QStringLiteral("m.dbt"))).left(512);
        memo.resize(512, '\0');
        memo.append(c.memoFile);
        orvik::testing::writeBytes(dir.filePath(QStringLiteral("m.dbt")), memo);
        DBFHandle h = DBFOpen(QFile::encodeName(path).constData(), "r+b");
        ASSERT_NE(h, nullptr);
        // A memo field holds its block number as text, ten characters wide and right-aligned, so
        // block 1 is nine blanks and "1". Writing it as a string sets the reference directly.
        for (size_t r = 0; r < c.blocks.size(); ++r)
            DBFWriteStringAttribute(h, int(r), 5, QByteArray::number(c.blocks[r]).rightJustified(10, ' ').constData());
        // Closing writes the changed records out, so it must come before the table is read.
        DBFClose(h);
        const QString message = readDbf(path);
        EXPECT_TRUE(message.contains(QString::fromUtf8(c.says))) << message.toStdString();
        EXPECT_TRUE(message.contains(QStringLiteral("m.dbt"))) << message.toStdString();
    }
}

TEST(HostileDbase, FieldsTheRecordCannotHoldAreRefused)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("kurz.dbf"));
    struct Case {
        const char* name;
        std::function<void(QByteArray&)> damage;
        const char* says;
    };
    // The header keeps the record length at offset 10. The field descriptors start at 32 and take
    // 32 bytes each, so byte 64 is the first letter of the second name and turns "B" into "A".
    const Case cases[] = {
        // record length 4, fields of 1 + 5 + 5 bytes
        {"a field beyond the record", [](QByteArray& b) { put16(b, 10, 4); }, ""},
        {"a field name twice", [](QByteArray& b) { b[64] = 'A'; }, "Das Feld A kommt in der Tabelle"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Written anew for each case, so no damage carries over.
        orvik::testing::writeDbfText(path, {{"A", 5}, {"B", 5}}, {{"x", "y"}});
        QByteArray b = bytesOf(path);
        c.damage(b);
        orvik::testing::writeBytes(path, b);
        const QString message = readDbf(path);
        // Needed beside the next check, because the first case looks for an empty text, which any
        // message contains.
        EXPECT_FALSE(message.isEmpty());
        EXPECT_TRUE(message.contains(QString::fromUtf8(c.says))) << message.toStdString();
    }
}
