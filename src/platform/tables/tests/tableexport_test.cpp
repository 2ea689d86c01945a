/*
 * Exports in-memory tables with TTableExport to text, dBase and Paradox files and reads them back,
 * partly with this program's readers and partly with shapelib and Python as independent judges.
 * TableExportTest joins a source with detail tables and looks at names, nulls, memos and character
 * sets; TableExportAllKinds covers the column types under a German locale. Besides the contents,
 * the tests hold the export to its side effects: the source's position and open state are
 * restored, files are private to their owner, and a failed export leaves the old target.
 */
#include "platform/dataset/memorytable.h"
#include "platform/tables/codepage.h"
#include "platform/tables/dbftablereader.h"
#include "platform/tables/paradoxtablereader.h"
#include "platform/tables/tableexport.h"
#include "platform/tables/texttablereader.h"
#include "testsupport/externaltool.h"

#include <QDate>
#include <QLocale>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <shapefil.h>

#include <gtest/gtest.h>

#include <memory>

using namespace orvik;

namespace {

// A file that does not open gives an empty array, so a missing export shows up in the content
// checks.
QByteArray lesen(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QStringList feldnamen(const MemoryTable& t)
{
    QStringList n;
    for (int i = 0; i < t.fieldCount(); ++i)
        n << t.field(i).name();
    return n;
}

// Pupils (Name, Nr, Bemerk as memo, GebDat, Aktiv, Schnitt, Bild) and a
// detail dataset with a second Name.
class TableExportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        quelle.addField(QStringLiteral("Name"), QMetaType::QString, 20);
        quelle.addField(QStringLiteral("Nr"), QMetaType::Int);
        // A text without a size counts as a memo, which sends this column to the memo or blob
        // file.
        quelle.addField(QStringLiteral("Bemerk"), QMetaType::QString);
        quelle.addField(QStringLiteral("GebDat"), QMetaType::QDate);
        quelle.addField(QStringLiteral("Aktiv"), QMetaType::Bool);
        quelle.addField(QStringLiteral("Schnitt"), QMetaType::Double);
        quelle.addField(QStringLiteral("Bild"), QMetaType::QByteArray);
        quelle.open();
        // Carries the awkward values: an umlaut, quotes inside the text, and a line break in the
        // memo.
        quelle.appendRecord({QStringLiteral("Äpfel \"groß\""), 1, QStringLiteral("Zeile eins\r\nzwei"), QDate(2008, 3, 12), true, 2.5,
                             QByteArray("xy")});
        // Nearly all null, to show how each format writes missing values; Aktiv is false here and
        // null in the next record, so the two can be told apart.
        quelle.appendRecord({QString(), QVariant(), QVariant(), QVariant(), false, QVariant(), QVariant()});
        quelle.appendRecord({QStringLiteral("Ohm"), 3, QStringLiteral("kurz"), QDate(2007, 1, 2), QVariant(), 1.25, QVariant()});
        detail.addField(QStringLiteral("Name"), QMetaType::QString, 10);
        detail.open();
        detail.appendRecord({QStringLiteral("Klasse")});
        // Never opened here: as a detail it must add no columns, and as a source it has to be
        // opened by the export.
        geschlossen.addField(QStringLiteral("Leer"), QMetaType::QString, 5);
        // Neither the first nor the last record, so a position that is not restored gets noticed.
        quelle.setRecNo(2);
        exp.Source = &quelle;
    }
    QString datei(const QString& name) const { return dir.filePath(name); }

    QTemporaryDir dir;
    MemoryTable quelle, detail, geschlossen;
    TTableExport exp;
};

TEST(TableExportNames, ExtensionsAndUniqueColumnNames)
{
    // An extension is added when the name has none; one that is present stays, even if it is not
    // the default.
    EXPECT_EQ(TTableExport::TargetFile(QStringLiteral("/d/liste"), tkText), QStringLiteral("/d/liste.txt"));
    EXPECT_EQ(TTableExport::TargetFile(QStringLiteral("/d/liste.csv"), tkText), QStringLiteral("/d/liste.csv"));
    EXPECT_EQ(TTableExport::TargetFile(QStringLiteral("/d/export"), tkdBase), QStringLiteral("/d/export.dbf"));
    EXPECT_EQ(TTableExport::TargetFile(QStringLiteral("/d/export"), tkParadox), QStringLiteral("/d/export.db"));
    const QStringList namen{"Name", "name", "NAME", "Nr"};
    // Names are compared without regard to case, and a repeated one gets a number. Text columns
    // count from 1 and Paradox columns from 0.
    EXPECT_EQ(TTableExport::TextNames(namen), (QStringList{"Name", "name1", "NAME2", "Nr"}));
    EXPECT_EQ(TTableExport::ParadoxNames(namen), (QStringList{"Name", "name0", "NAME1", "Nr"}));
    // dBase names hold ten characters. All three are cut to "Bezeichnun"; the second and third
    // then give up one more letter to make room for their digit.
    EXPECT_EQ(TTableExport::DbaseNames({"Bezeichnung_lang", "Bezeichnung_kurz", "Bezeichnung_x"}),
              (QStringList{"Bezeichnun", "Bezeichnu1", "Bezeichnu2"}));
    // The twelfth equal name gets number 11, and two digits leave room for eight letters.
    QStringList viele(12, QStringLiteral("Kennziffern"));
    EXPECT_EQ(TTableExport::DbaseNames(viele).last(), QStringLiteral("Kennziff11"));
}

TEST(TableExportSource, NoSourceAndDestroyedSource)
{
    TTableExport exp;
    // Defaults that later tests rely on when they set neither type nor language.
    EXPECT_EQ(exp.ExportType, tkdBase);
    EXPECT_EQ(exp.ExportLang, tlWEuropeAnsi);
    try {
        exp.Execute();
        // Reached when Execute() returns without throwing.
        FAIL() << "no source";
    } catch (const Exception& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Es wurde keine Quelltabelle angegeben"));
    }
    auto d = std::make_unique<MemoryTable>();
    exp.Source = d.get();
    // Source does not own the table and must turn null when the table is destroyed, instead of
    // pointing at freed memory.
    d.reset();
    EXPECT_TRUE(exp.Source.isNull());
}

// Reads the raw bytes of the text export, as quoting, separators and line ends are the point here.
TEST_F(TableExportTest, TextLinesQuotesMemosAndCharacterSets)
{
    exp.ExportType = tkText;
    exp.ExportLang = tlTextAnsi;
    exp.DestTableName = datei(QStringLiteral("liste"));
    // The source is listed among the details as well and a closed table is passed too; neither may
    // add columns, so the header has the seven source columns and the one of detail.
    exp.Execute({&detail, &quelle, &geschlossen});
    EXPECT_EQ(quelle.recNo(), 2) << "position restored";
    const QByteArray ansi = lesen(datei(QStringLiteral("liste.txt")));
    const QList<QByteArray> lines = ansi.split('\n');
    // A header and three records, each ending in CR LF, plus the empty piece after the last line
    // feed. The CR stays at the end of each piece.
    ASSERT_EQ(lines.size(), 5) << ansi.toStdString();
    EXPECT_EQ(lines[0], "Name;Nr;Bemerk;GebDat;Aktiv;Schnitt;Bild;Name1\r");
    EXPECT_EQ(lines[1].left(7), QByteArray("\"\xC4pfel ")) << "Ansi writes Ä as 0xC4";
    // quotes inside a value as they are
    EXPECT_TRUE(lines[1].startsWith("\"\xC4pfel \"gro\xDF\"\";1;\"Zeile eins  zwei\";")) << lines[1].toStdString();
    // The detail table has one record, whose value appears beside the source's record.
    EXPECT_TRUE(lines[1].endsWith(";\"Klasse\"\r")) << lines[1].toStdString();
    // Missing texts are written as a pair of quotes, missing numbers and dates as nothing at all.
    EXPECT_TRUE(lines[2].startsWith("\"\";;\"\";;")) << lines[2].toStdString();
    for (int i = 1; i < 4; ++i) {
        // values outside quotes hold no ";" here: the count equals the header's
        const QByteArray ohne = lines[i];
        // Counts separators outside quotes and starts at 1, since eight fields have seven
        // separators. The unescaped quotes around "groß" come in a pair and hold no ";", so
        // toggling still ends in the right state.
        int felder = 1;
        bool inQuotes = false;
        for (char c : ohne) {
            if (c == '"')
                inQuotes = !inQuotes;
            else if (c == ';' && !inQuotes)
                ++felder;
        }
        EXPECT_EQ(felder, 8) << lines[i].toStdString();
    }
    EXPECT_EQ(lines[4], "");

    exp.ExportLang = tlTextAscii;
    exp.DestTableName = datei(QStringLiteral("liste.csv"));
    // Without a list of tables the source is exported alone, so the header now ends with Bild.
    exp.Execute();
    const QByteArray ascii = lesen(datei(QStringLiteral("liste.csv")));
    // In the DOS character set Ä is 0x8E and ß is 0xE1, against 0xC4 and 0xDF in the Ansi file
    // above.
    EXPECT_TRUE(ascii.startsWith("Name;Nr;Bemerk;GebDat;Aktiv;Schnitt;Bild\r\n\"\x8E" "pfel \"gro\xE1")) << ascii.toStdString();
}

// Runs two exports to the same target, first with memos and then without, and checks the columns
// with shapelib before reading the values with DbfTableReader.
TEST_F(TableExportTest, DbaseColumnsMemosAndLanguageDriver)
{
    exp.DestTableName = datei(QStringLiteral("export"));
    exp.ExportLang = tldBase850;
    exp.Execute({&detail, &geschlossen});
    const QString dbf = datei(QStringLiteral("export.dbf"));
    // Byte 29 of a dBase header is the language driver; 0x02 stands for code page 850.
    EXPECT_EQ(uchar(lesen(dbf).at(29)), 0x02);
    EXPECT_EQ(DbfTableReader::languagePosition(dbf), 2);
    // shapelib reads the columns and their kinds
    DBFHandle h = DBFOpen(QFile::encodeName(dbf).constData(), "rb");
    ASSERT_NE(h, nullptr);
    QStringList typen;
    for (int i = 0; i < DBFGetFieldCount(h); ++i)
        typen << QString(QLatin1Char(DBFGetNativeFieldType(h, i)));
    // One type letter per column: text, number, memo, date, logical, number, and text for the
    // detail's Name. The binary column has no counterpart here.
    EXPECT_EQ(typen, (QStringList{"C", "N", "M", "D", "L", "N", "C"})) << "Bild is left out";
    EXPECT_EQ(DBFGetRecordCount(h), 3);
    DBFClose(h);
    MemoryTable t;
    DbfTableReader(dbf, Codepage::cp850()).readInto(t);
    EXPECT_EQ(feldnamen(t), (QStringList{"Name", "Nr", "Bemerk", "GebDat", "Aktiv", "Schnitt", "Name1"}));
    ASSERT_EQ(t.recordCount(), 3);
    t.first();
    EXPECT_EQ(t.value(QStringLiteral("Name")).toString(), QStringLiteral("Äpfel \"groß\""));
    // Unlike in the text export, the memo keeps its line break.
    EXPECT_EQ(t.value(QStringLiteral("Bemerk")).toString(), QStringLiteral("Zeile eins\r\nzwei"));
    EXPECT_EQ(t.value(QStringLiteral("GebDat")).toDate(), QDate(2008, 3, 12));
    EXPECT_EQ(t.value(QStringLiteral("Aktiv")).toBool(), true);
    EXPECT_DOUBLE_EQ(t.value(QStringLiteral("Schnitt")).toDouble(), 2.5);
    EXPECT_EQ(t.value(QStringLiteral("Name1")).toString(), QStringLiteral("Klasse"));
    t.next();
    // Missing numbers and memos must come back as null, not as 0 or an empty text.
    EXPECT_TRUE(t.value(QStringLiteral("Nr")).isNull());
    EXPECT_TRUE(t.value(QStringLiteral("Bemerk")).isNull());
    t.next();
    EXPECT_EQ(t.value(QStringLiteral("Bemerk")).toString(), QStringLiteral("kurz"));
    EXPECT_EQ(t.value(QStringLiteral("Nr")).toInt(), 3);

    // Windows ANSI is recorded as such; no memo file stays beside a table without memos
    MemoryTable ohneMemo;
    // Both columns have a size between 1 and 254, so neither is a memo. Their names agree in the
    // first ten characters, which brings the numbering into play.
    ohneMemo.addField(QStringLiteral("Bezeichnung_lang"), QMetaType::QString, 30);
    ohneMemo.addField(QStringLiteral("Bezeichnung_kurz"), QMetaType::QString, 5);
    ohneMemo.open();
    ohneMemo.appendRecord({QStringLiteral("Müller"), QStringLiteral("M")});
    exp.Source = &ohneMemo;
    exp.ExportLang = tlWEuropeAnsi;
    exp.Execute();
    // The driver byte for Windows ANSI.
    EXPECT_EQ(uchar(lesen(dbf).at(29)), 0x57);
    // The first export left an export.dbt here; the second has to remove it, or it would lie
    // beside a table it does not belong to.
    EXPECT_FALSE(QFile::exists(datei(QStringLiteral("export.dbt"))));
    DbfTableReader(dbf, Codepage::windows1252()).readInto(t);
    EXPECT_EQ(feldnamen(t), (QStringList{"Bezeichnun", "Bezeichnu1"}));
    // Read without first(), so this also relies on readInto() leaving the table on its record.
    EXPECT_EQ(t.value(QStringLiteral("Bezeichnun")).toString(), QStringLiteral("Müller"));
}

TEST_F(TableExportTest, ParadoxColumnsAndCodepage)
{
    exp.ExportType = tkParadox;
    exp.ExportLang = tlParadox437;
    exp.DestTableName = datei(QStringLiteral("export"));
    exp.Execute({&detail});
    const QString db = datei(QStringLiteral("export.db"));
    EXPECT_EQ(ParadoxTableReader::languagePosition(db), 1);
    MemoryTable t;
    ParadoxTableReader(db, Codepage::cp437()).readInto(t);
    // Bild is kept in Paradox, unlike in dBase, and the repeated Name counts from 0.
    EXPECT_EQ(feldnamen(t), (QStringList{"Name", "Nr", "Bemerk", "GebDat", "Aktiv", "Schnitt", "Bild", "Name0"}));
    ASSERT_EQ(t.recordCount(), 3);
    t.first();
    EXPECT_EQ(t.value(QStringLiteral("Name")).toString(), QStringLiteral("Äpfel \"groß\""));
    EXPECT_EQ(t.value(QStringLiteral("Bemerk")).toString(), QStringLiteral("Zeile eins\r\nzwei"));
    EXPECT_EQ(t.value(QStringLiteral("Nr")).toInt(), 1);
    EXPECT_EQ(t.value(QStringLiteral("GebDat")).toDate(), QDate(2008, 3, 12));
    EXPECT_DOUBLE_EQ(t.value(QStringLiteral("Schnitt")).toDouble(), 2.5);
    EXPECT_EQ(t.value(QStringLiteral("Name0")).toString(), QStringLiteral("Klasse"));
    t.last();
    EXPECT_EQ(t.value(QStringLiteral("Name")).toString(), QStringLiteral("Ohm"));

    // a closed source is opened for the export and closed again
    exp.Source = &geschlossen;
    // Overwrites the previous export with a table that has one column and no records; an empty
    // source still gives a valid file.
    exp.Execute();
    EXPECT_FALSE(geschlossen.isActive());
    ParadoxTableReader(db, Codepage::cp437()).readInto(t);
    EXPECT_EQ(feldnamen(t), QStringList{QStringLiteral("Leer")});
    EXPECT_EQ(t.recordCount(), 0);
}

// Every column kind in the program's German locale, with empty values.
class TableExportAllKinds : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The export writes numbers as display texts in the default locale, so the expected
        // "1234,5" needs German here, whatever the machine is set to.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        ASSERT_TRUE(dir.isValid());
        struct Spalte {
            const char* name;
            QMetaType::Type type;
            int size;
        } const spalten[] = {{"Text", QMetaType::QString, 30}, {"Memo", QMetaType::QString, 0},
                             {"Klein", QMetaType::Short, 0},   {"Zahl", QMetaType::Int, 0},
                             {"Gross", QMetaType::LongLong, 0}, {"Schnitt", QMetaType::Double, 0},
                             {"Ja", QMetaType::Bool, 0},        {"Tag", QMetaType::QDate, 0},
                             {"Uhr", QMetaType::QTime, 0},      {"Zeitpunkt", QMetaType::QDateTime, 0}};
        // Size 0 makes Memo a memo column, while Text with its 30 characters stays an ordinary
        // one.
        for (const Spalte& sp : spalten)
            t.addField(QLatin1String(sp.name), sp.type, sp.size);
        t.open();
        // The text contains the separator ";", the memo a line break, and 9000000000 does not fit
        // into 32 bits.
        t.appendRecord({QStringLiteral("Müller; Anna"), QStringLiteral("zwei\r\nZeilen"), 7, -12, 9000000000LL, 1234.5, true,
                        QDate(2026, 12, 1), QTime(8, 30, 5), QDateTime(QDate(2026, 12, 1), QTime(8, 30, 5))});
        // All ten values are null.
        t.appendRecord({QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(),
                        QVariant(), QVariant()});
        // Zeros, false and midnight are real values and must not end up looking like the nulls of
        // the record before.
        t.appendRecord({QStringLiteral("Ölmann"), QStringLiteral("kurz"), 0, 0, 0LL, 0.25, false, QDate(1999, 2, 28),
                        QTime(0, 0), QDateTime(QDate(2000, 1, 1), QTime(23, 59, 59))});
        exp.Source = &t;
    }
    // The default locale is global to the process, so later tests would inherit the German one
    // without this.
    void TearDown() override { QLocale::setDefault(alt); }

    // Built with the fixture, before SetUp() changes the default, so it holds the previous locale.
    QLocale alt;
    QTemporaryDir dir;
    MemoryTable t;
    TTableExport exp;
};

// The texts each value shows, as the export writes them.
const QStringList ErwarteteZeilen[] = {
    {"Müller; Anna", "zwei  Zeilen", "7", "-12", "9000000000", "1234,5", "True", "01.12.2026", "08:30:05",
     "01.12.2026 08:30:05"},
    {"", "", "", "", "", "", "", "", "", ""},
    {"Ölmann", "kurz", "0", "0", "0", "0,25", "False", "28.02.1999", "00:00:00", "01.01.2000 23:59:59"},
};

// Checks one text file with two readers: the program's own import, which sees what a user would
// load, and Python's csv module, which shares no code with the export.
TEST_F(TableExportAllKinds, TextReadsBackWithOurImportAndPythonCsv)
{
    exp.ExportType = tkText;
    exp.ExportLang = tlTextAnsi;
    exp.DestTableName = dir.filePath(QStringLiteral("alle.csv"));
    exp.Execute();
    const QString datei = dir.filePath(QStringLiteral("alle.csv"));
    // Readable and writable by the owner alone; the mode has to survive the move from the
    // temporary name to the target.
    EXPECT_EQ(orvik::testing::fileMode(datei), 0600);

    // our own text import, as a user would load the file
    TextTableReader leser(datei, u'"', u';', 2);
    MemoryTable zurueck;
    leser.readInto(zurueck);
    ASSERT_TRUE(leser.errors().isEmpty()) << leser.errors().first().message.toStdString();
    // The header line is not among the records, and the columns are addressed by position as
    // Feld5, Feld6 and so on, not by their exported names.
    ASSERT_EQ(zurueck.recordCount(), 3);
    ASSERT_EQ(zurueck.fieldCount(), 10);
    int zeile = 0;
    // Every value comes back as text, so the comparison is with the display texts and not with
    // typed values.
    for (zurueck.first(); !zurueck.eof(); zurueck.next(), ++zeile)
        for (int k = 0; k < 10; ++k)
            EXPECT_EQ(zurueck.field(k).value().toString(), ErwarteteZeilen[zeile][k]) << "row " << zeile << " column " << k;
    // the display texts give the values back
    const QLocale de;
    zurueck.first();
    EXPECT_EQ(QDate::fromString(zurueck.value(QStringLiteral("Feld8")).toString(), QStringLiteral("dd.MM.yyyy")), QDate(2026, 12, 1));
    EXPECT_EQ(QDateTime::fromString(zurueck.value(QStringLiteral("Feld10")).toString(), QStringLiteral("dd.MM.yyyy hh:mm:ss")),
              QDateTime(QDate(2026, 12, 1), QTime(8, 30, 5)));
    // Parsed with the German locale, because the text is "1234,5" with a decimal comma.
    EXPECT_DOUBLE_EQ(de.toDouble(zurueck.value(QStringLiteral("Feld6")).toString()), 1234.5);
    EXPECT_EQ(zurueck.value(QStringLiteral("Feld5")).toString().toLongLong(), 9000000000LL);

    // an independent reader: Python's csv module
    const orvik::testing::ToolRun py = orvik::testing::runPython(
        QStringLiteral("csv"),
        QStringLiteral("import csv, sys\n"
                       "with open(sys.argv[1], encoding='cp1252', newline='') as f:\n"
                       "  for row in csv.reader(f, delimiter=';'):\n"
                       "    print('|'.join(row))\n"),
        {datei});
    // A missing Python fails this test, whereas the dbfread test below is skipped without its
    // module.
    ASSERT_TRUE(py.found) << "python3 is missing";
    ASSERT_EQ(py.exitCode, 0) << py.err.toStdString();
    // Skipping empty parts drops the piece after the last line feed. The record of nulls is not
    // lost, as it prints as nine bars.
    const QStringList zeilen = QString::fromUtf8(py.out).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(zeilen.size(), 4);
    EXPECT_EQ(zeilen[0], QStringLiteral("Text|Memo|Klein|Zahl|Gross|Schnitt|Ja|Tag|Uhr|Zeitpunkt"));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(zeilen[i + 1], ErwarteteZeilen[i].join(u'|'));
}

// Checks columns without a dBase type of their own: times and date-times travel as text, dates and
// numbers keep their type. The language stays at its default, Windows ANSI, hence the cp1252 on
// both reading sides.
TEST_F(TableExportAllKinds, DbaseDateTimesAndMemosReadByDbfread)
{
    exp.ExportType = tkdBase;
    exp.DestTableName = dir.filePath(QStringLiteral("alle"));
    exp.Execute();
    const QString dbf = dir.filePath(QStringLiteral("alle.dbf"));
    EXPECT_EQ(orvik::testing::fileMode(dbf), 0600);
    // The memo file holds the same private data and is a separate file, so its mode is checked
    // too.
    EXPECT_EQ(orvik::testing::fileMode(dir.filePath(QStringLiteral("alle.dbt"))), 0600);
    MemoryTable zurueck;
    DbfTableReader(dbf, Codepage::windows1252()).readInto(zurueck);
    ASSERT_EQ(zurueck.recordCount(), 3);
    zurueck.first();
    EXPECT_EQ(zurueck.value(QStringLiteral("Zeitpunkt")).toString(), QStringLiteral("01.12.2026 08:30:05"));
    EXPECT_EQ(zurueck.value(QStringLiteral("Uhr")).toString(), QStringLiteral("08:30:05"));
    EXPECT_EQ(zurueck.value(QStringLiteral("Memo")).toString(), QStringLiteral("zwei\r\nZeilen"));

    const orvik::testing::ToolRun py = orvik::testing::runPython(
        QStringLiteral("dbfread"),
        QStringLiteral("import dbfread, sys\n"
                       "for r in dbfread.DBF(sys.argv[1], encoding='cp1252'):\n"
                       "  print(repr(r['Memo']), repr(r['Zeitpunkt']), repr(r['Tag']), repr(r['Schnitt']))\n"),
        {dbf});
    // Skipping ends the test here, but the checks with the program's own reader have already run.
    if (!py.found)
        GTEST_SKIP() << "python3-dbfread is not installed";
    ASSERT_EQ(py.exitCode, 0) << py.err.toStdString();
    // A null memo arrives as None and a null date-time as an empty string, because its column is
    // text; the empty date and number are None.
    EXPECT_EQ(QString::fromUtf8(py.out).split(u'\n', Qt::SkipEmptyParts),
              (QStringList{"'zwei\\r\\nZeilen' '01.12.2026 08:30:05' datetime.date(2026, 12, 1) 1234.5",
                           "None '' None None", "'kurz' '01.01.2000 23:59:59' datetime.date(1999, 2, 28) 0.25"}));
}

TEST_F(TableExportAllKinds, ParadoxTablesAreForTheirOwnerOnly)
{
    exp.ExportType = tkParadox;
    exp.ExportLang = tlParadoxAnsi;
    exp.DestTableName = dir.filePath(QStringLiteral("alle"));
    exp.Execute();
    // Lists whatever the export left, including hidden names, so a blob file or a forgotten
    // temporary file is checked as well.
    for (const QString& name : QDir(dir.path()).entryList(QDir::Files | QDir::Hidden))
        EXPECT_EQ(orvik::testing::fileMode(dir.filePath(name)), 0600) << name.toStdString();
    // Without this, an export that writes no file would pass the loop above.
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("alle.db"))));
}

// A value the column cannot take: the old target stays whole, no
// temporary file is left, the position is restored.
TEST_F(TableExportTest, FailedExportLeavesTheOldTargetAndNoHalfFile)
{
    exp.DestTableName = datei(QStringLiteral("alt.dbf"));
    // A good export first, to have an old target worth keeping.
    exp.Execute();
    const QByteArray vorher = lesen(datei(QStringLiteral("alt.dbf")));
    quelle.last();
    quelle.edit();
    // 1e30 has 31 digits before the decimal point, more than the number column takes. It sits in
    // the last record, behind two records that can be written.
    quelle.setValue(QStringLiteral("Schnitt"), 1e30);
    quelle.post();
    // Moves to record 1, so the check after the failure tells a restored position from one left at
    // the end.
    quelle.first();
    EXPECT_THROW(exp.Execute(), TableWriteError);
    EXPECT_EQ(quelle.recNo(), 1);
    EXPECT_EQ(lesen(datei(QStringLiteral("alt.dbf"))), vorher);
    // Temporary names start with a dot, so the list must include hidden files to notice one.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2) << "alt.dbf and alt.dbt";

    // The folder does not exist, so this export already fails when its temporary file is created,
    // before any row is written.
    exp.DestTableName = datei(QStringLiteral("fehlt/liste.txt"));
    exp.ExportType = tkText;
    EXPECT_THROW(exp.Execute(), TableWriteError);
    EXPECT_EQ(quelle.recNo(), 1);
}

} // namespace
