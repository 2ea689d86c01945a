/*
 * Checks the workbook readers against files made on the spot. The same cells are written as .xlsx
 * and .xls and have to read back alike, which keeps both formats to one table of expectations.
 * Further tests pack small archives by hand to show which files are refused and whether that
 * happens on opening or only when a cell is read. The last test makes the .xls child process fail
 * on purpose and checks that the error reaches the caller as an EWorkbookError and that later
 * reads still work.
 */
#include "exchange/workbook/workbook.h"
#include "exchange/workbook/workbookerror.h"
#include "exchange/workbook/xlsworkbook.h"
#include "exchange/workbook/xlsxworkbook.h"
#include "testsupport/hostilexml.h"
#include "workbookfixtures.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <zip.h>

using namespace orvik;
using orvik::test::FixtureCell;

namespace {

// Covers what a reader could easily lose: blanks around a text, quotes and commas inside one, and
// formula cells, of which the stored result counts (7 for "=3+4"). Sheets 1 and 3 hold one cell
// each, so that a mixed-up sheet order shows.
const std::vector<FixtureCell> kCells = {
    {2, 8, 4, QStringLiteral("Mathematik"), {}},
    {2, 18, 2, 1.0, {}},
    {2, 18, 3, QStringLiteral(" P1 "), {}},
    {2, 18, 4, QStringLiteral("\"Müller, Jr.\", Anna"), {}},
    {2, 18, 5, 12.5, {}},
    {2, 18, 6, 7.0, QStringLiteral("=3+4")},
    {2, 18, 7, QStringLiteral("x"), QStringLiteral("=\"x\"")},
    {2, 30, 11, QStringLiteral("X"), {}},
    {1, 1, 1, QStringLiteral("erste"), {}},
    {3, 2, 2, 3.0, {}},
};

// What one cell should read back as; a null text means that the text is not compared.
struct Expect {
    int sheet, row, column;
    WorkbookCell::Kind kind;
    double number;
    const char* text;
};

// Also asks for cells that were never written: one just below the data and one far outside it, at
// row 70000. Both have to come back as Empty, not as an error.
const Expect kExpect[] = {
    {2, 8, 4, WorkbookCell::Kind::Text, 0, "Mathematik"},
    {2, 18, 2, WorkbookCell::Kind::Number, 1, nullptr},
    {2, 18, 3, WorkbookCell::Kind::Text, 0, " P1 "},
    {2, 18, 4, WorkbookCell::Kind::Text, 0, "\"Müller, Jr.\", Anna"},
    {2, 18, 5, WorkbookCell::Kind::Number, 12.5, nullptr},
    {2, 18, 6, WorkbookCell::Kind::Number, 7, nullptr},
    {2, 18, 7, WorkbookCell::Kind::Text, 0, "x"},
    {2, 30, 11, WorkbookCell::Kind::Text, 0, "X"},
    {2, 19, 2, WorkbookCell::Kind::Empty, 0, nullptr},
    {2, 70000, 200, WorkbookCell::Kind::Empty, 0, nullptr},
    {1, 1, 1, WorkbookCell::Kind::Text, 0, "erste"},
    {3, 2, 2, WorkbookCell::Kind::Number, 3, nullptr},
};

class WorkbookFormats : public ::testing::TestWithParam<const char*> {
protected:
    QTemporaryDir dir;
};

TEST_P(WorkbookFormats, ReadsCellsOfEachSheetInWorkbookOrder)
{
    const QString path = dir.filePath(QStringLiteral("mappe.") + QLatin1String(GetParam()));
    // The parameter serves as file extension and also picks the writer; Workbook::open itself goes
    // by the content.
    if (QLatin1String(GetParam()) == QLatin1String("xlsx"))
        test::writeXlsx(path, 3, kCells);
    else
        test::writeXls(path, 3, kCells);
    const auto book = Workbook::open(path);
    ASSERT_EQ(book->sheetCount(), 3);
    for (const Expect& e : kExpect) {
        // Names the cell in a failure message, for example "2:18:5", since all rows of the table
        // share the same checks.
        SCOPED_TRACE(QStringLiteral("%1:%2:%3").arg(e.sheet).arg(e.row).arg(e.column).toStdString());
        const WorkbookCell c = book->cell(e.sheet, e.row, e.column);
        EXPECT_EQ(c.kind, e.kind);
        if (e.kind == WorkbookCell::Kind::Number) {
            EXPECT_DOUBLE_EQ(c.number, e.number);
        }
        if (e.text) {
            EXPECT_EQ(c.text, QString::fromUtf8(e.text));
        }
    }
    // A missing cell is Empty, but a missing sheet is an error: the book has three sheets, so 4
    // throws.
    EXPECT_THROW(book->cell(4, 1, 1), EWorkbookError);
}

// Runs the test above once for each format.
INSTANTIATE_TEST_SUITE_P(Formats, WorkbookFormats, ::testing::Values("xlsx", "xls"));

// Packs the given parts into a new archive, replacing a file already there. A failed ASSERT leaves
// only this helper, not the calling test.
void writeZip(const QString& path, const std::vector<std::pair<const char*, QByteArray>>& entries)
{
    int err = 0;
    zip_t* z = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    ASSERT_NE(z, nullptr);
    // libzip reads the buffers in zip_close, so they have to last until then. Growth of the vector
    // moves the QByteArray objects but not the bytes they point to.
    std::vector<QByteArray> keep;
    for (const auto& [name, data] : entries) {
        keep.push_back(data);
        zip_source_t* s = zip_source_buffer(z, keep.back().constData(), zip_uint64_t(keep.back().size()), 0);
        ASSERT_GE(zip_file_add(z, name, s, ZIP_FL_OVERWRITE), 0);
    }
    ASSERT_EQ(zip_close(z), 0);
}

// The smallest workbook needed here: one sheet "A", tied to its part by the relationship rId1.
const QByteArray kWorkbookXml = R"(<?xml version="1.0"?>
<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"
 xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">
<sheets><sheet name="A" sheetId="1" r:id="rId1"/></sheets></workbook>)";
// Resolves rId1 to worksheets/sheet1.xml, which the tests pack as xl/worksheets/sheet1.xml.
const QByteArray kRelsXml = R"(<?xml version="1.0"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">
<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/>
</Relationships>)";

TEST(Workbook, RefusesFilesThatAreNoSafeWorkbook)
{
    QTemporaryDir dir;
    const QString text = dir.filePath(QStringLiteral("text.xlsx"));
    QFile f(text);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("Nachname;Vorname\n");
    f.close();
    // The extension says .xlsx, but the leading bytes are plain text, so neither reader is chosen.
    EXPECT_THROW(Workbook::open(text), EWorkbookError);
    EXPECT_THROW(Workbook::open(dir.filePath(QStringLiteral("fehlt.xls"))), EWorkbookError);

    const QString fakeXls = dir.filePath(QStringLiteral("kaputt.xls"));
    // Reuses f, which still names text.xlsx, and so overwrites that file before it is renamed.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The right signature followed by zeros passes the check in Workbook::open, so it is the .xls
    // reader that has to refuse the file.
    f.write(QByteArray::fromHex("d0cf11e0a1b11ae1") + QByteArray(100, '\0'));
    f.close();
    QFile::rename(text, fakeXls);
    EXPECT_THROW(Workbook::open(fakeXls), EWorkbookError);

    const QString dtd = dir.filePath(QStringLiteral("dtd.xlsx"));
    writeZip(dtd, {{"xl/workbook.xml", kWorkbookXml},
                   {"xl/_rels/workbook.xml.rels", kRelsXml},
                   {"xl/worksheets/sheet1.xml", R"(<?xml version="1.0"?>
<!DOCTYPE w [<!ENTITY a "aaaaaaaaaa"><!ENTITY b "&a;&a;&a;&a;&a;&a;&a;&a;">]>
<worksheet><sheetData><row r="1"><c r="A1" t="inlineStr"><is><t>&b;</t></is></c></row></sheetData></worksheet>)"}});
    // Opening succeeds because the workbook part is in order; the sheet with the DTD raises its
    // error only when a cell is read. Its entity b stands for just 80 characters, 8 times 10.
    const auto withDtd = Workbook::open(dtd);
    EXPECT_EQ(withDtd->sheetCount(), 1);
    EXPECT_THROW(withDtd->cell(1, 1, 1), EWorkbookError);

    const QString big = dir.filePath(QStringLiteral("gross.xlsx"));
    // One byte over the limit for a part. Blanks compress well, so the archive itself stays small.
    writeZip(big, {{"xl/workbook.xml", kWorkbookXml},
                   {"xl/_rels/workbook.xml.rels", kRelsXml},
                   {"xl/worksheets/sheet1.xml", QByteArray(XlsxWorkbook::maxEntrySize + 1, ' ')}});
    const auto tooBig = Workbook::open(big);
    EXPECT_THROW(tooBig->cell(1, 1, 1), EWorkbookError);
}

// Unlike a sheet, the shared strings are read on opening, so here Workbook::open itself has to
// throw.
TEST(Workbook, DocumentTypeDeclarationsAreRefusedBeforeTheirEntities)
{
    QTemporaryDir dir;
    const QByteArray rels = R"(<?xml version="1.0"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">
<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/>
<Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings" Target="sharedStrings.xml"/>
</Relationships>)";
    const QByteArray shared =
        orvik::testing::withEntityInAttribute("<?xml version=\"1.0\"?>\n<sst><si><t>x</t></si></sst>", "sst", 30000);
    const QString path = dir.filePath(QStringLiteral("bombe.xlsx"));
    writeZip(path, {{"xl/workbook.xml", kWorkbookXml},
                    {"xl/_rels/workbook.xml.rels", rels},
                    {"xl/sharedStrings.xml", shared},
                    {"xl/worksheets/sheet1.xml", "<worksheet><sheetData/></worksheet>"}});
    try {
        Workbook::open(path);
        FAIL();
    } catch (const EWorkbookError& e) {
        // The whole message is compared, which shows that the file was refused for its DTD and
        // that the message names the part and the path.
        EXPECT_EQ(e.message(), QStringLiteral("Der Teil \"xl/sharedStrings.xml\" der Arbeitsmappe \"%1\" ist fehlerhaft. "
                                              "Die Datei enthält eine Dokumenttyp-Deklaration (DTD); solche Dateien "
                                              "werden nicht gelesen.").arg(path));
    }
}

TEST(Workbook, ParsesCellReferences)
{
    // Row 0 marks a reference that must be refused. "AA10" gives column 1 * 26 + 1 = 27; lower
    // case and "$" are accepted, while a missing letter, a missing row, row 0 or trailing
    // characters are not.
    struct Case {
        const char* ref;
        int row, column;
    } cases[] = {{"A1", 1, 1}, {"D8", 8, 4}, {"k19", 19, 11}, {"AA10", 10, 27}, {"$B$18", 18, 2}, {"", 0, 0},
                 {"18", 0, 0}, {"B", 0, 0}, {"B0", 0, 0}, {"B1x", 0, 0}};
    for (const Case& c : cases) {
        int row = 0, column = 0;
        const bool ok = Workbook::parseReference(QString::fromLatin1(c.ref), &row, &column);
        EXPECT_EQ(ok, c.row > 0) << c.ref;
        if (ok) {
            EXPECT_EQ(std::make_pair(row, column), std::make_pair(c.row, c.column)) << c.ref;
        }
    }
}

} // namespace

// Each fault is set before opening and has to surface with its own reason in the message. The
// closing None case shows that the same file reads normally again after three failures.
TEST(Workbook, XlsReaderThatCrashesHangsOrGarblesIsRefusedAndTheProgramLivesOn)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("rueckmeldung.xls"));
    test::writeXls(path, 3, kCells);
    struct Case {
        XlsWorkbook::ChildFault fault;
        const char* why; // nullptr: read as before
    };
    const Case cases[] = {
        {XlsWorkbook::ChildFault::None, nullptr},
        {XlsWorkbook::ChildFault::Crash, "das Lesen ist abgestürzt"},
        {XlsWorkbook::ChildFault::Hang, "das Lesen dauert zu lange"},
        {XlsWorkbook::ChildFault::Garbage, "das Lesen lieferte unbrauchbare Daten"},
        {XlsWorkbook::ChildFault::None, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why ? c.why : "legal");
        XlsWorkbook::setChildFaultForTests(c.fault);
        try {
            const auto book = Workbook::open(path);
            // The fault is static state, so both paths clear it before the first ASSERT, which
            // could leave the test early and pass the fault on to later ones.
            XlsWorkbook::setChildFaultForTests(XlsWorkbook::ChildFault::None);
            ASSERT_EQ(c.why, nullptr);
            ASSERT_EQ(book->sheetCount(), 3);
            EXPECT_EQ(book->cell(2, 8, 4).text, QStringLiteral("Mathematik"));
            EXPECT_DOUBLE_EQ(book->cell(2, 18, 5).number, 12.5);
        } catch (const EWorkbookError& e) {
            XlsWorkbook::setChildFaultForTests(XlsWorkbook::ChildFault::None);
            ASSERT_NE(c.why, nullptr) << e.message().toStdString();
            EXPECT_EQ(e.message(), QStringLiteral("Die Arbeitsmappe \"%1\" kann nicht gelesen werden: %2.")
                                       .arg(path, QString::fromUtf8(c.why)));
        }
    }
}
