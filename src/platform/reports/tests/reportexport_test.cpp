/*
 * Hand-built layout results are written by the exporters and read back, so no template or layout
 * run is involved. Small builders place texts at fixed coordinates: table() has slightly uneven
 * rows, a line and a picture, while liste() marks its items as header, body or footer. The CSV,
 * text, image and HTML tests check the files directly, whereas the workbook tests hand them to
 * Python with openpyxl and the PDF goes through pdftotext. The files are written to the temporary
 * folder of the fixture, and the value tests in the middle cover how a printed text becomes a
 * typed cell.
 */
#include "platform/crypto/ansicodepage.h"
#include "platform/reports/reportexport.h"
#include "platform/reports/reporthtmlexport.h"
#include "platform/reports/reporttextgrid.h"
#include "platform/reports/reportxlsxexport.h"
#include "reporttestdata.h"
#include "testsupport/externaltool.h"
#include "testsupport/tempfoldertest.h"
#include "platform/reports/reportrenderer.h"

#include <QFile>
#include <QImageReader>
#include <QProcess>

#include <gtest/gtest.h>

namespace orvik::testing {
namespace {

// Coordinates are in hundredths of a millimetre, so each text takes a box of 40 by 5 mm whatever
// its length. Callers vary position, wording and boldness; the rest is fixed to keep the expected
// output easy to derive.
PlacedItem text(RUnit x, RUnit y, const QString& t, bool bold = false)
{
    PlacedItem it;
    it.kind = PlacedItem::Text;
    it.name = QStringLiteral("M");
    it.x = x;
    it.y = y;
    it.w = 4000;
    it.h = 500;
    it.font.bold = bold;
    PlacedLine l;
    l.text = t;
    l.baseline = 400;
    it.lines.push_back(l);
    return it;
}

// Two pages of a small table: a bold heading row, rows whose tops differ a
// little, a cell with ";" and quotes, umlauts, a line and a picture.
ReportLayoutResult table()
{
    // The two heading texts start at 1000 and 1020, the cells of the next row at 1600 and 1590,
    // and the second column at 6000 and 6040. An exporter that compared positions exactly would
    // split these into extra rows and columns.
    ReportLayoutResult r;
    for (int p = 0; p < 2; ++p) {
        PlacedPage page;
        page.width = 21000;
        page.height = 29700;
        page.items.push_back(text(1000, 1000, QStringLiteral("Name"), true));
        page.items.push_back(text(6000, 1020, QStringLiteral("Bemerkung"), true));
        page.items.push_back(text(1000, 1600, QStringLiteral("Jürgen %1").arg(p + 1)));
        page.items.push_back(text(6040, 1590, QStringLiteral("fehlt; \"entschuldigt\"")));
        page.items.push_back(text(1000, 2200, QStringLiteral("Öztürk")));
        PlacedItem line;
        line.kind = PlacedItem::Line;
        line.x = 1000;
        line.y = 2800;
        line.w = 19000;
        page.items.push_back(line);
        PlacedItem pic;
        pic.kind = PlacedItem::Picture;
        pic.x = 15000;
        pic.y = 3000;
        pic.w = pic.h = 1000;
        // Both pages point to the same entry of r.images, which is appended once after the loop.
        // The index is valid only when the function returns.
        pic.imageIndex = 0;
        page.items.push_back(pic);
        r.pages.push_back(page);
    }
    r.images.push_back(pngPicture(8, 8, Qt::red).image());
    return r;
}

class ReportExportTest : public TempFolderTest {};

// Rows and columns are derived from positions alone, with close values merged. Two pages of three
// text rows give six grid rows, which also shows that the last page number passed in is included.
// The line and the picture add neither rows nor a third column.
TEST_F(ReportExportTest, TextGridPlacesTextsByPosition)
{
    const ReportTextGrid g = ReportTextGrid::fromPages(table(), 0, 1);
    ASSERT_EQ(g.columnCount(), 2);
    ASSERT_EQ(g.rowCount(), 6);
    EXPECT_EQ(g.cell(1, 1).text, QStringLiteral("fehlt; \"entschuldigt\""));
    // The row with "Öztürk" has no second text, so its cell must exist with an empty text instead
    // of shortening the row.
    EXPECT_EQ(g.cell(2, 1).text, QString());
    EXPECT_TRUE(g.cell(0, 0).bold);
    EXPECT_FALSE(g.cell(1, 0).bold);
}

TEST_F(ReportExportTest, CsvIsAnsiWithSemicolons)
{
    ASSERT_TRUE(ReportExport::toCsv(table(), path(QStringLiteral("liste.csv"))));
    QFile f(path(QStringLiteral("liste.csv")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // In Windows-1252 the ü is the single byte FC. The cell contains a semicolon and quotes, so it
    // is enclosed in quotes and its inner quotes are doubled. In these literals a hex escape runs
    // until the first character that is no hex digit; it ends here because "r" is none.
    EXPECT_TRUE(bytes.contains("J\xFCrgen 1;\"fehlt; \"\"entschuldigt\"\"\"\r\n"));
    EXPECT_TRUE(bytes.startsWith("Name;Bemerkung\r\n"));
    // The empty second cell still gets its separator, so each line keeps the same number of
    // fields.
    EXPECT_TRUE(bytes.contains("\xD6zt\xFCrk;\r\n"));
    // Three rows on each of two pages make six line ends: the pages follow one another without a
    // separating line.
    EXPECT_EQ(FromAnsi(bytes).count(QStringLiteral("\r\n")), 6);
}

TEST_F(ReportExportTest, PlainTextPadsColumnsAndSeparatesPages)
{
    ASSERT_TRUE(ReportExport::toText(table(), path(QStringLiteral("liste.txt"))));
    QFile f(path(QStringLiteral("liste.txt")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // A form feed stands between the pages but not after the last one, otherwise the split would
    // give three parts.
    const QStringList pages = QString::fromUtf8(f.readAll()).split(u'\f');
    ASSERT_EQ(pages.size(), 2);
    // The first column is as wide as its longest text plus two blanks: "Jürgen 1" has 8
    // characters, so the second column starts at 10 and "Name" is followed by 6 blanks. The width
    // counts characters, not UTF-8 bytes, and a row without a second cell ends without padding.
    EXPECT_EQ(pages[0], QStringLiteral("Name      Bemerkung\nJürgen 1  fehlt; \"entschuldigt\"\nÖztürk\n"));
}

TEST_F(ReportExportTest, PageImagesOnePerPage)
{
    struct Case {
        const char* format;
        const char* file;
    };
    for (const Case& c : {Case{"PNG", "seite.png"}, Case{"JPEG", "seite.jpg"}}) {
        QStringList written;
        QString err;
        // The 50 is the resolution in dots per inch. A width of 21000 hundredths of a millimetre
        // gives 21000 * 50 / 2540 = 413 pixels, with one pixel of tolerance below for rounding.
        ASSERT_TRUE(ReportExport::toImages(table(), path(QLatin1String(c.file)), QLatin1String(c.format), 50, &written, &err))
            << err.toStdString();
        ASSERT_EQ(written.size(), 2);
        // With several pages the page number, counted from 1, goes between the base name and the
        // suffix.
        EXPECT_TRUE(written[1].endsWith(QStringLiteral("seite_2.") + QFileInfo(QLatin1String(c.file)).suffix()));
        QImageReader reader(written[0]);
        // The reader judges by the content of the file, so this catches an image stored in another
        // format than its suffix promises.
        EXPECT_EQ(reader.format(), QByteArray(c.format).toLower() == "jpeg" ? QByteArray("jpeg") : QByteArray("png"));
        const QImage img = reader.read();
        EXPECT_NEAR(img.width(), 21000 * 50 / 2540, 1);
    }
    // A report of a single page keeps the chosen file name without a number.
    EXPECT_EQ(ReportExport::imageFileName(QStringLiteral("/a/b.png"), 0, 1), QStringLiteral("/a/b.png"));
    // The folder "fehlt" does not exist; the export has to report failure instead of creating it.
    EXPECT_FALSE(ReportExport::toImages(table(), path(QStringLiteral("fehlt/x.png")), QStringLiteral("PNG"), 50));
}

TEST_F(ReportExportTest, HtmlHoldsPagesTextsAndPictures)
{
    ASSERT_TRUE(ReportHtmlExport::write(table(), path(QStringLiteral("liste.html")), QStringLiteral("Liste <1>")));
    QFile f(path(QStringLiteral("liste.html")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString h = QString::fromUtf8(f.readAll());
    // The title comes from the caller and may hold markup characters, so "<1>" has to arrive
    // escaped.
    EXPECT_TRUE(h.contains(QStringLiteral("<title>Liste &lt;1&gt;</title>")));
    EXPECT_EQ(h.count(QStringLiteral("class=\"page\"")), 2);
    EXPECT_TRUE(h.contains(QStringLiteral("width:210.00mm;height:297.00mm")));
    EXPECT_TRUE(h.contains(QStringLiteral("fehlt; &quot;entschuldigt&quot;")));
    // The cell placed at x 6040 and y 1590 keeps its exact position here, in contrast to the grid
    // exports, which align it with its neighbours.
    EXPECT_TRUE(h.contains(QStringLiteral("left:60.40mm;top:15.90mm")));
    // The one entry in r.images is embedded in the HTML once for each page that shows it, so the
    // file needs no picture files beside it.
    EXPECT_EQ(h.count(QStringLiteral("src=\"data:image/png;base64,")), 2);
    EXPECT_TRUE(h.contains(QStringLiteral("font-weight:bold")));
}

// The cells of an XLSX file as "sheet!A1=value" lines, read with openpyxl.
QStringList xlsxCells(const QString& file)
{
    // Debian's interpreter holds python3-openpyxl
    const QString python = QFile::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3")
                                                                               : QStringLiteral("python3");
    QProcess p;
    // With "-c" the file name after the script arrives as sys.argv[1]. Empty cells are skipped, so
    // an expected list holds filled cells alone, row by row within each sheet.
    p.start(python,
            {QStringLiteral("-c"),
             QStringLiteral("import sys, openpyxl\n"
                            "wb = openpyxl.load_workbook(sys.argv[1])\n"
                            "for ws in wb.worksheets:\n"
                            "  for row in ws.iter_rows():\n"
                            "    for c in row:\n"
                            "      if c.value is not None: print('%s!%s=%s%s' % (ws.title, c.coordinate, c.value, ' (fett)' if c.font.b else ''))\n"),
             file});
    // waitForFinished also returns false when the program could not be started or is still running
    // after 30 seconds. In each case the failure is recorded here and the caller gets an empty
    // list.
    if (!p.waitForFinished(30000) || p.exitCode() != 0) {
        ADD_FAILURE() << "openpyxl failed (install python3-openpyxl): " << p.readAllStandardError().toStdString();
        return {};
    }
    return QString::fromUtf8(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
}

TEST_F(ReportExportTest, XlsxReadsBackPerPageOrWhole)
{
    // The last argument chooses between a sheet for each page, named "Seite 1" and so on, and a
    // single sheet named "Bericht".
    ASSERT_TRUE(ReportXlsxExport::write(table(), path(QStringLiteral("seiten.xlsx")), true));
    EXPECT_EQ(xlsxCells(path(QStringLiteral("seiten.xlsx"))),
              (QStringList{"Seite 1!A1=Name (fett)", "Seite 1!B1=Bemerkung (fett)", "Seite 1!A2=Jürgen 1",
                           "Seite 1!B2=fehlt; \"entschuldigt\"", "Seite 1!A3=Öztürk", "Seite 2!A1=Name (fett)",
                           "Seite 2!B1=Bemerkung (fett)", "Seite 2!A2=Jürgen 2", "Seite 2!B2=fehlt; \"entschuldigt\"",
                           "Seite 2!A3=Öztürk"}));
    ASSERT_TRUE(ReportXlsxExport::write(table(), path(QStringLiteral("ganz.xlsx")), false));
    const QStringList whole = xlsxCells(path(QStringLiteral("ganz.xlsx")));
    // The items of table() are not marked as header, so the second page brings its headings along:
    // five filled cells for each of two pages.
    ASSERT_EQ(whole.size(), 10);
    // Entries 0 to 4 belong to page one, 5 and 6 are the repeated headings, and 7 is the first
    // data cell of page two. Its row is 5 because three rows of page one and one heading row
    // precede it.
    EXPECT_EQ(whole[7], QStringLiteral("Bericht!A5=Jürgen 2"));
    QString err;
    EXPECT_FALSE(ReportXlsxExport::write(table(), path(QStringLiteral("fehlt/x.xlsx")), false, &err));
    EXPECT_FALSE(err.isEmpty());
}

} // namespace
} // namespace orvik::testing

namespace orvik::testing {
namespace {

// A printed text becomes a number or a date only if it follows the German notation completely;
// anything doubtful stays text, so nothing is altered in the sheet. The number format repeats the
// decimals as printed: "7,5" gives 0.0, and "1.234,50" gives #,##0.00 with the value 1234.5.
TEST(ReportXlsxValues, NumbersAndDatesAsTheReportsPrintThem)
{
    using W = ReportXlsxExport::Wert;
    // The value in zahl is compared for numbers alone; for texts and dates the 0 is just a filler.
    // "31.02.2026" has the shape of a date but is no day of the calendar, and "2.5" has a point
    // where a decimal comma or a group of three digits would be needed.
    struct Fall {
        const char* text;
        W::Art art;
        double zahl;
        const char* format;
    } const faelle[] = {
        {"12", W::Zahl, 12, ""},
        {"-3", W::Zahl, -3, ""},
        {"0", W::Zahl, 0, ""},
        {"7,5", W::Zahl, 7.5, "0.0"},
        {"2,25", W::Zahl, 2.25, "0.00"},
        {"1.234,50", W::Zahl, 1234.5, "#,##0.00"},
        {"00123", W::Text, 0, ""},   // pupil number or postcode: keeps its zeros
        {"01.12.2026", W::Zeitpunkt, 0, "dd.mm.yyyy"},
        {"1.2.2026 08:30", W::Zeitpunkt, 0, "dd.mm.yyyy hh:mm"},
        {"01.12.2026 08:30:05", W::Zeitpunkt, 0, "dd.mm.yyyy hh:mm:ss"},
        {"31.02.2026", W::Text, 0, ""},
        {"2.5", W::Text, 0, ""},
        {"1,2,3", W::Text, 0, ""},
        {"Seite 1 von 2", W::Text, 0, ""},
        {"P1/P2/P3", W::Text, 0, ""},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.text);
        const W w = ReportXlsxExport::wertAusText(QString::fromUtf8(f.text));
        EXPECT_EQ(w.art, f.art);
        if (f.art == W::Zahl)
            EXPECT_DOUBLE_EQ(w.zahl, f.zahl);
        EXPECT_EQ(w.zahlenformat, QLatin1String(f.format));
    }
    EXPECT_EQ(ReportXlsxExport::wertAusText(QStringLiteral("01.12.2026 08:30:05")).zeitpunkt,
              QDateTime(QDate(2026, 12, 1), QTime(8, 30, 5)));
}

PlacedItem framed(RUnit x, RUnit y, const QString& t, PlacedItem::Frame f, bool bold = false)
{
    PlacedItem it = text(x, y, t, bold);
    it.frame = f;
    return it;
}

// Two pages of a list with a page header and footer between the columns.
ReportLayoutResult liste()
{
    // The title at x 4000 and the footer at 9000 lie between the columns at 1000, 6000 and 12000.
    // Taken as columns of their own, they would push the data apart.
    ReportLayoutResult r;
    // Indexed by page, row and column. The values mix numbers, dates, a number with leading zeros
    // and a plain text in the date column, so cell types have to be decided cell by cell.
    const char* daten[2][2][3] = {{{"Jürgen", "12", "01.12.2026"}, {"Anna", "7,5", "02.12.2026"}},
                                  {{"00123", "1.234,50", "03.12.2026 08:30:05"}, {"Ole", "-3", "kein Datum"}}};
    for (int p = 0; p < 2; ++p) {
        PlacedPage page;
        page.width = 29700;
        page.height = 21000;
        page.items.push_back(framed(4000, 500, QStringLiteral("Schule am See"), PlacedItem::Header));
        page.items.push_back(framed(1000, 1000, QStringLiteral("Name"), PlacedItem::Header, true));
        page.items.push_back(framed(6000, 1000, QStringLiteral("Punkte"), PlacedItem::Header, true));
        page.items.push_back(framed(12000, 1000, QStringLiteral("Datum"), PlacedItem::Header, true));
        for (int z = 0; z < 2; ++z)
            for (int c = 0; c < 3; ++c)
                page.items.push_back(framed(RUnit(1000 + (c == 1 ? 5000 : c == 2 ? 11000 : 0)), RUnit(1600 + 600 * z),
                                            QString::fromUtf8(daten[p][z][c]), PlacedItem::Body));
        page.items.push_back(framed(9000, 20000, QStringLiteral("Seite %1 von 2").arg(p + 1), PlacedItem::Footer));
        r.pages.push_back(page);
    }
    return r;
}

// Both pages go into one sheet: title and headings appear once, then four data rows, then the
// footer of the last page, seven rows in all. The title and the footer move into existing columns,
// A and B, so that exactly three columns remain.
TEST_F(ReportExportTest, XlsxOneSheetHasTypedCellsTheFrameOnceAndNoSpacerColumns)
{
    const QString datei = path(QStringLiteral("liste.xlsx"));
    QString err;
    ASSERT_TRUE(ReportXlsxExport::write(liste(), datei, false, &err)) << err.toStdString();
    // Mode 0600 allows the owner to read and write and gives no access to group or others.
    EXPECT_EQ(fileMode(datei), 0600);
    const ToolRun py = runPython(QStringLiteral("openpyxl"),
                                 QStringLiteral("import sys, openpyxl\n"
                                                "ws = openpyxl.load_workbook(sys.argv[1]).active\n"
                                                "print(ws.max_column)\n"
                                                "for row in ws.iter_rows():\n"
                                                "  for c in row:\n"
                                                "    if c.value is not None: print('%s=%s:%s' % (c.coordinate, type(c.value).__name__, c.value))\n"
                                                "print('summe', sum(c.value for c in ws['B'] if isinstance(c.value, (int, float))))\n"),
                                 {datei});
    if (!py.found)
        GTEST_SKIP() << "python3-openpyxl is not installed";
    ASSERT_EQ(py.exitCode, 0) << py.err.toStdString();
    // The sum shows that the cells of column B are real numbers: 12 + 7.5 + 1234.5 - 3 = 1251.0.
    // Headings and the footer text in that column are left out by the type test in the script.
    EXPECT_EQ(QString::fromUtf8(py.out).split(u'\n', Qt::SkipEmptyParts),
              (QStringList{"3", "A1=str:Schule am See", "A2=str:Name", "B2=str:Punkte", "C2=str:Datum",
                           "A3=str:Jürgen", "B3=int:12", "C3=datetime:2026-12-01 00:00:00",
                           "A4=str:Anna", "B4=float:7.5", "C4=datetime:2026-12-02 00:00:00",
                           "A5=str:00123", "B5=float:1234.5", "C5=datetime:2026-12-03 08:30:05",
                           "A6=str:Ole", "B6=int:-3", "C6=str:kein Datum", "B7=str:Seite 2 von 2",
                           "summe 1251.0"}));
}

// One layout goes through each exporter in turn, so all formats are held to the same file
// permissions. A new export format belongs in the list of the loop below as well.
TEST_F(ReportExportTest, ExportedFilesAreForTheirOwnerOnlyAndReadable)
{
    const ReportLayoutResult r = liste();
    QString err;
    ASSERT_TRUE(ReportRenderer::toPdfFile(r, path(QStringLiteral("liste.pdf")), QStringLiteral("Liste"), &err)) << err.toStdString();
    ASSERT_TRUE(ReportExport::toCsv(r, path(QStringLiteral("liste.csv")), &err));
    ASSERT_TRUE(ReportExport::toText(r, path(QStringLiteral("liste.txt")), &err));
    ASSERT_TRUE(ReportHtmlExport::write(r, path(QStringLiteral("liste.html")), QStringLiteral("Liste")));
    QStringList bilder;
    ASSERT_TRUE(ReportExport::toImages(r, path(QStringLiteral("liste.png")), QStringLiteral("PNG"), 30, &bilder, &err));
    ASSERT_TRUE(ReportXlsxExport::write(r, path(QStringLiteral("seiten.xlsx")), true, &err));
    // The image exporter reports the names it has written, one per page, while the other names are
    // given bare. Taking the file name and resolving it again in the test folder treats both kinds
    // alike.
    for (const QString& f : QStringList{"liste.pdf", "liste.csv", "liste.txt", "liste.html", "seiten.xlsx"} + bilder)
        EXPECT_EQ(fileMode(path(QFileInfo(f).fileName())), 0600) << f.toStdString();
    EXPECT_EQ(QDir(path(QString())).entryList(QDir::Hidden | QDir::Files).filter(QStringLiteral(".XXX")).size(), 0);
    // The second image is page two: 29700 * 30 / 2540 gives 350 pixels at 30 dots per inch.
    EXPECT_NEAR(QImageReader(bilder.value(1)).read().width(), 29700 * 30 / 2540, 1);

    // The "-" makes pdftotext write to standard output. Finding the texts there proves that the
    // PDF holds characters and not just drawn shapes.
    const ToolRun pdf = runTool(QStringLiteral("pdftotext"), {path(QStringLiteral("liste.pdf")), QStringLiteral("-")});
    if (!pdf.found)
        GTEST_SKIP() << "pdftotext is not installed (poppler-utils)";
    ASSERT_EQ(pdf.exitCode, 0) << pdf.err.toStdString();
    EXPECT_TRUE(pdf.out.contains("Seite 2 von 2"));
    EXPECT_TRUE(QString::fromUtf8(pdf.out).contains(QStringLiteral("Jürgen")));
    // a missing folder is reported with the file's name
    EXPECT_FALSE(ReportRenderer::toPdfFile(r, path(QStringLiteral("fehlt/x.pdf")), QString(), &err));
    EXPECT_TRUE(err.contains(path(QStringLiteral("fehlt/x.pdf")))) << err.toStdString();
}

} // namespace
} // namespace orvik::testing
