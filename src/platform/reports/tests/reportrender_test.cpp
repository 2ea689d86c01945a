/*
 * Renders reports to PDF, images and a paged device, and checks the result from outside. The PDF
 * files are read back with pdfinfo and pdftotext, so page counts, paper size and texts come from
 * the finished file and are compared with the report's own prepared pages. Templates come from the
 * test data folder or are built in memory; output goes to the fixture's temporary folder. The
 * poppler tools must be installed, otherwise the tests fail rather than skip.
 */
#include "platform/reports/report.h"
#include "platform/reports/reportrenderer.h"
#include "reporttestdata.h"
#include "testsupport/tempfoldertest.h"

#include <QBuffer>
#include <QPdfWriter>
#include <QProcess>

#include <gtest/gtest.h>

namespace orvik::testing {
namespace {

// Output of a poppler tool; fails the test when it cannot be run.
QString toolOutput(const QString& tool, const QStringList& args)
{
    QProcess p;
    p.start(tool, args);
    // waitForFinished also returns false when the program could not be started, so a missing tool
    // and a run of over 30 seconds end in the same failure.
    if (!p.waitForFinished(30000) || p.exitCode() != 0) {
        ADD_FAILURE() << tool.toStdString() << " failed (install poppler-utils): "
                      << p.readAllStandardError().toStdString();
        return {};
    }
    return QString::fromUtf8(p.readAllStandardOutput());
}

int pdfPages(const QString& file)
{
    // When the tool fails the text is empty, no line matches and the result is -1, which no
    // expected page count equals.
    const QString info = toolOutput(QStringLiteral("pdfinfo"), {file});
    for (const QString& l : info.split(u'\n'))
        if (l.startsWith(QLatin1String("Pages:")))
            return l.mid(6).trimmed().toInt();
    return -1;
}

class ReportRenderTest : public TempFolderTest {
protected:
    // Returns void because ASSERT_TRUE can only be used in such functions. The report gets the
    // bare address of the table, so the table must outlive it; callers declare the table first.
    void prepareList(Report& r, MemoryTable& t)
    {
        ASSERT_TRUE(r.loadFromFile(reportTestData(QStringLiteral("list.fr3"))));
        r.addDataset(&t, QStringLiteral("Liste"));
        r.addUserDataset(QStringLiteral("Bericht"));
        // Every name other than "Art" gets the school name, and returning true reports each one as
        // answered.
        r.onGetValue = [](const QString& n, QVariant& v) {
            v = n == QLatin1String("Art") ? QStringLiteral("Schüler") : QStringLiteral("Gymnasium am Südwall");
            return true;
        };
    }
};

TEST_F(ReportRenderTest, PdfHoldsThePagesAndTexts)
{
    auto t = makeListe(70);
    Report r;
    prepareList(r, *t);
    QString err;
    ASSERT_TRUE(r.exportPdf(path(QStringLiteral("liste.pdf")), &err)) << err.toStdString();
    const int pages = int(r.prepared().pages.size());
    EXPECT_EQ(pdfPages(path(QStringLiteral("liste.pdf"))), pages);
    const QString text = toolOutput(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path(QStringLiteral("liste.pdf")),
                                                               QStringLiteral("-")});
    EXPECT_TRUE(text.contains(QStringLiteral("Liste der Schüler")));
    // arg() replaces both %1 with the same number, so this looks for the last page: with 3 pages,
    // "Seite 3 von 3".
    EXPECT_TRUE(text.contains(QStringLiteral("Seite %1 von %1").arg(pages)));
    EXPECT_TRUE(text.contains(QStringLiteral("Gymnasium am Südwall")));
    EXPECT_TRUE(text.contains(QStringLiteral("Ende der Liste")));
    // -f 1 -l 1 limits the output to the first page, where the closing text must not appear yet.
    const QString first = toolOutput(QStringLiteral("pdftotext"), {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                                                QStringLiteral("1"), path(QStringLiteral("liste.pdf")), QStringLiteral("-")});
    EXPECT_FALSE(first.contains(QStringLiteral("Ende der Liste")));
    const QString size = toolOutput(QStringLiteral("pdfinfo"), {path(QStringLiteral("liste.pdf"))});
    EXPECT_TRUE(size.contains(QStringLiteral("(A4)"))) << size.toStdString();
}

TEST_F(ReportRenderTest, APictureIsStoredOnceAndPagesBecomeImages)
{
    Report r;
    // 30 rows of 50 mm make 1500 mm of bands, enough to spread the picture over several pages.
    ReportObject* band = freshBand(r, 5000, 30);
    auto pic = std::make_unique<ReportObject>(RObjKind::Picture, QStringLiteral("Logo"));
    pic->width = pic->height = 4000;
    pic->imageIndex = 0;
    band->add(std::move(pic));
    r.document().pictures.push_back(pngPicture(64, 64, Qt::darkBlue));

    QByteArray pdf;
    QBuffer out(&pdf);
    out.open(QIODevice::WriteOnly);
    ASSERT_TRUE(r.exportPdf(&out));
    EXPECT_GE(r.prepared().pages.size(), 5u);
    // The band repeats the picture in each row, yet the file may hold its image data only once.
    EXPECT_EQ(pdf.count("/Subtype /Image"), 1);

    const QList<QImage> imgs = r.pageImages(50);
    ASSERT_EQ(imgs.size(), qsizetype(r.prepared().pages.size()));
    EXPECT_EQ(imgs[0].width(), 413); // 210 mm at 50 dpi
    // Pixel 35 is about 17.8 mm from the page edges. The picture is 40 mm wide, about 79 pixels,
    // so the point falls inside it.
    EXPECT_EQ(imgs[0].pixelColor(25 + 10, 25 + 10), QColor(Qt::darkBlue));
}

TEST_F(ReportRenderTest, SplitPrintingTilesALargePageAcrossSheets)
{
    // Sizes are in hundredths of a millimetre. 29700 x 42000 on 21000 x 29700 needs two sheets
    // each way, so 4. An excess of 40 units (0.4 mm) must not cost another sheet, hence 1 for
    // 21040 x 29740.
    const struct {
        RUnit pw, ph, sw, sh;
        int sheets;
    } cases[] = {{21000, 29700, 21000, 29700, 1}, {29700, 42000, 21000, 29700, 4}, {42000, 29700, 21000, 29700, 2},
                 {42000, 29700, 29700, 21000, 4}, {21040, 29740, 21000, 29700, 1}, {20000, 20000, 21000, 29700, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(ReportRenderer::sheetsFor(c.pw, c.ph, c.sw, c.sh), c.sheets) << c.pw << 'x' << c.ph;

    auto t = makeListe(2);
    Report r;
    ASSERT_TRUE(r.loadFromFile(reportTestData(QStringLiteral("grow.fr3"))));
    r.addDataset(t.get(), QStringLiteral("Liste"));
    r.addUserDataset(QStringLiteral("Bericht"));
    r.prepare();
    ASSERT_EQ(r.prepared().pages.size(), 2u); // A4, then A3
    for (const bool split : {false, true}) {
        const QString file = path(split ? QStringLiteral("split.pdf") : QStringLiteral("plain.pdf"));
        {
            // The writer lives in its own block so that the file is finished and closed before
            // pdfPages reads it.
            QPdfWriter w(file);
            w.setPageSize(QPageSize(QPageSize::A4));
            w.setPageMargins(QMarginsF(0, 0, 0, 0));
            r.printMode = split ? Report::PrintMode::Split : Report::PrintMode::Default;
            r.print(w);
        }
        // Split printing leaves the A4 page on one sheet and cuts the A3 page into 2 x 2 tiles, 5
        // sheets in all; otherwise each page takes one sheet.
        EXPECT_EQ(pdfPages(file), split ? 1 + 4 : 2);
    }
    const QString tiles = toolOutput(QStringLiteral("pdftotext"), {path(QStringLiteral("split.pdf")), QStringLiteral("-")});
    EXPECT_TRUE(tiles.contains(QStringLiteral("Zweite Seite auf A3")));
}

} // namespace
} // namespace orvik::testing
