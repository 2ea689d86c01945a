/*
 * Round trips for the dBase and Paradox readers: fixtures write small tables with known bytes, a
 * reader loads them into a MemoryTable, and describe() flattens the result into text lines for
 * comparison. The character set is passed to the reader by the caller, while languagePosition() is
 * checked separately as what the file itself records. Missing tables and a missing memo file must
 * raise TableReadError.
 */
#include "tablefixtures.h"
#include "../../dataset/tests/qtprinters.h"

#include "platform/dataset/memorytable.h"
#include "platform/tables/codepage.h"
#include "platform/tables/dbftablereader.h"
#include "platform/tables/paradoxtablereader.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace orvik;

namespace {

// Gives one "name:type" entry per field, then one line per record with the values joined by "|".
// Nulls print as "<null>" so that they differ from empty texts. The table's position is left at
// the end.
QStringList describe(MemoryTable& t)
{
    QStringList out;
    for (int i = 0; i < t.fieldCount(); ++i)
        out << QStringLiteral("%1:%2").arg(t.field(i).name(), QMetaType(t.field(i).type()).name());
    for (t.first(); !t.eof(); t.next()) {
        QStringList v;
        for (int i = 0; i < t.fieldCount(); ++i)
            v << (t.field(i).isNull() ? QStringLiteral("<null>") : t.field(i).value().toString());
        out << v.join(u'|');
    }
    return out;
}

} // namespace

TEST(DbfTableReader, FieldsTypesMemosAndOrder)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("schueler.dbf"));
    // 701 bytes, more than one 512-byte memo block, with the cp850 byte for ü behind the block
    // boundary: a reader that stops after the first block loses it.
    const QByteArray longMemo = QByteArray(700, 'l') + "\x81";
    // The second row leaves everything but the name empty and starts with blanks, which must
    // survive reading; the empty values must come back as null. The rows are not in alphabetical
    // order, so file order is visible.
    orvik::testing::writeDbf(path,
                      {{"M\x81ller", 17, 61.5, true, QDate(2008, 3, 12), "Erste Zeile\r\nzweite \x94"},
                       {"  Vor", {}, {}, {}, {}, {}},
                       {"Zimmer", 9, 0.25, false, QDate(2009, 1, 1), longMemo}},
                      2);
    EXPECT_EQ(DbfTableReader::languagePosition(path), 2);
    MemoryTable t;
    DbfTableReader(path, Codepage::cp850()).readInto(t);
    EXPECT_EQ(describe(t), (QStringList{
                               "NAME:QString", "ALTER:int", "GEWICHT:double", "AKTIV:bool", "GEBDAT:QDate", "BEMERK:QString",
                               "Müller|17|61.5|true|2008-03-12|Erste Zeile\r\nzweite ö",
                               "  Vor|<null>|<null>|<null>|<null>|<null>",
                               "Zimmer|9|0.25|false|2009-01-01|" + QString(700, u'l') + u'ü',
                           }));
    EXPECT_EQ(t.field(0).size(), 20);
}

TEST(DbfTableReader, LanguageDriverAndErrors)
{
    QTemporaryDir dir;
    // Pairs of language driver byte and expected position; 3 and 0x57 both give 0.
    const std::pair<int, int> drivers[] = {{1, 1}, {2, 2}, {3, 0}, {0x57, 0}};
    for (const auto& [byte, position] : drivers) {
        const QString path = dir.filePath(QStringLiteral("l%1.dbf").arg(byte));
        orvik::testing::writeDbfText(path, {{"A", 5}}, {{"x"}}, byte);
        EXPECT_EQ(DbfTableReader::languagePosition(path), position) << byte;
    }
    MemoryTable t;
    EXPECT_THROW(DbfTableReader(dir.filePath(QStringLiteral("fehlt.dbf")), Codepage::windows1252()).readInto(t), TableReadError);
    const QString noMemo = dir.filePath(QStringLiteral("m.dbf"));
    orvik::testing::writeDbf(noMemo, {{"a", 1, 1.0, true, QDate(2000, 1, 1), "memo"}}, 3);
    // The record still points to a memo, but its file is gone, which must be an error and not an
    // empty text.
    QFile::remove(dir.filePath(QStringLiteral("m.dbt")));
    EXPECT_THROW(DbfTableReader(noMemo, Codepage::windows1252()).readInto(t), TableReadError);
}

TEST(ParadoxTableReader, FieldsBlobsAndCodepage)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("kurse.db"));
    // Over 300 bytes, too long for the record, so this text goes through the blob file, while
    // "kurz" in the second row fits inside the record.
    const QByteArray notiz = "Eine l\x84ngere Notiz, die nicht in den Datensatz passt: " + QByteArray(300, 'n');
    orvik::testing::writeParadox(path,
                          {{"\x8E" "rger", 1, 12.5, QDate(2007, 5, 1), true, notiz},
                           {"Kurz", 2, -3, QDate(1999, 12, 31), false, "kurz"}},
                          437);
    EXPECT_EQ(ParadoxTableReader::languagePosition(path), 1);
    MemoryTable t;
    ParadoxTableReader(path, Codepage::cp437()).readInto(t);
    // The long text is expected through the same decoder, so this compares the blob's bytes and
    // length; "Ärger" checks the cp437 decoding itself.
    EXPECT_EQ(describe(t), (QStringList{
                               "NAME:QString", "NR:int", "BETRAG:double", "GEBDAT:QDate", "AKTIV:bool", "NOTIZ:QString",
                               "Ärger|1|12.5|2007-05-01|true|" + Codepage::cp437().decode(notiz),
                               "Kurz|2|-3|1999-12-31|false|kurz",
                           }));
    EXPECT_THROW(ParadoxTableReader(dir.filePath(QStringLiteral("fehlt.db")), Codepage::cp437()).readInto(t), TableReadError);
}
