/*
 * Checks that report templates survive loading and saving byte for byte, and that bad input is
 * refused without touching the document. Most checks compare the output of saveToData, so two
 * documents count as equal when they serialise to the same bytes. The tests also cover the length
 * format, embedded pictures, object names and copying. Expected values rest on list.fr3 and the
 * other templates in the source folders, so editing those can change the results.
 */
#include "platform/reports/reportdocument.h"
#include "platform/reports/reportxml.h"
#include "reporttestdata.h"
#include "testsupport/tempfoldertest.h"

#include <QBuffer>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace orvik::testing {
namespace {

// An unreadable file gives an empty array, which loadFromData refuses, so the round trip test
// stops at its load check.
QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class ReportXmlTest : public TempFolderTest {};

TEST_F(ReportXmlTest, TestTemplatesRoundTripExactlyThroughFileAndStream)
{
    QStringList files;
    for (const char* dir : {ORVIK_REPORT_TESTDATA, ORVIK_STANDARD_LAYOUTS})
        for (const QString& f : QDir(QString::fromUtf8(dir)).entryList({QStringLiteral("*.fr3")}))
            files << QDir(QString::fromUtf8(dir)).filePath(f);
    // Without this lower bound a wrong or empty folder would let the loop below pass with nothing
    // checked.
    ASSERT_GE(files.size(), 5);
    for (const QString& file : files) {
        const QString name = QFileInfo(file).fileName();
        SCOPED_TRACE(name.toStdString());
        const QByteArray original = fileBytes(file);
        ReportDocument doc;
        QString err;
        ASSERT_TRUE(doc.loadFromData(original, &err)) << err.toStdString();
        // original was read before this rewrite, so the comparisons below still use the old bytes;
        // the next run reads the new ones.
        if (updateGolden())
            writeFile(file, doc.saveToData());
        EXPECT_EQ(doc.saveToData(), original);
        // The copy goes to the temporary folder under the same name, which leaves the template in
        // the source tree alone.
        ASSERT_TRUE(doc.saveToFile(path(name), &err)) << err.toStdString();
        ReportDocument again;
        ASSERT_TRUE(again.loadFromFile(path(name), &err)) << err.toStdString();
        EXPECT_EQ(again.saveToData(), original);
    }
}

TEST_F(ReportXmlTest, ForeignFilesCannotBeLoadedAndLeaveTheDocument)
{
    const struct {
        const char* what;
        // A byte array rather than a C string, because the binary case contains zero bytes and
        // needs its length given; a bare literal would end at the first zero.
        QByteArray data;
    } cases[] = {
        {"other xml", "<?xml version=\"1.0\"?><TfrxReport Version=\"6.3\"><TfrxReportPage/></TfrxReport>"},
        {"other namespace", "<report xmlns=\"urn:x\" version=\"1\"><datapage name=\"D\"/></report>"},
        {"binary", QByteArray("\x89PNG\r\n\x1a\n\0\0\0", 12)},
        {"empty", ""},
        {"no data page", "<report xmlns=\"urn:orvik:report-template:1\" version=\"1\"><page name=\"P\"/></report>"},
        {"bad length", "<report xmlns=\"urn:orvik:report-template:1\" version=\"1\"><datapage name=\"D\"/>"
                       "<page name=\"P\" marginLeft=\"1,5\"/></report>"},
        {"unknown band", "<report xmlns=\"urn:orvik:report-template:1\" version=\"1\"><datapage name=\"D\"/>"
                         "<page name=\"P\"><band kind=\"child\" name=\"B\" top=\"0\" height=\"1\"/></page></report>"},
        {"truncated", "<report xmlns=\"urn:orvik:report-template:1\" version=\"1\"><datapage name=\"D\"/><page"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ReportDocument doc;
        // Each case starts from a filled document. An empty one could not show whether a failed
        // load had already cleared or partly replaced the content.
        ASSERT_TRUE(doc.loadFromFile(reportTestData(QStringLiteral("list.fr3"))));
        const QByteArray before = doc.saveToData();
        QString err;
        EXPECT_FALSE(doc.loadFromData(c.data, &err));
        EXPECT_FALSE(err.isEmpty());
        EXPECT_EQ(doc.saveToData(), before);
    }
    ReportDocument doc;
    QString err;
    // For a missing file the message must name the file, not just report a failure.
    EXPECT_FALSE(doc.loadFromFile(path(QStringLiteral("fehlt.fr3")), &err));
    EXPECT_TRUE(err.contains(QStringLiteral("fehlt.fr3")));
}

TEST(ReportXmlUnits, LengthsInHundredthsOfAMillimetre)
{
    // At most two decimals are accepted, with a point and at least one digit after it. "12.5"
    // means 1250 and "12.05" means 1205, so a single decimal counts as tenths. Where ok is false,
    // units is not looked at.
    const struct {
        const char* text;
        bool ok;
        int units;
    } cases[] = {{"12", true, 1200}, {"12.5", true, 1250}, {"12.05", true, 1205}, {"-3.25", true, -325},
                 {"0.00", true, 0},  {"1.234", false, 0},  {"1,5", false, 0},     {"", false, 0},
                 {"a", false, 0},    {"1.", false, 0}};
    for (const auto& c : cases) {
        int u = -1;
        EXPECT_EQ(ReportXml::parseUnit(QString::fromLatin1(c.text), u), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(u, c.units) << c.text;
            int back = 0;
            // The text form may differ from the input ("12" or "12.00"), so the way back is
            // checked by value, not by text.
            ASSERT_TRUE(ReportXml::parseUnit(ReportXml::unitText(u), back));
            EXPECT_EQ(back, u);
        }
    }
    // -5 / 100 is 0 in whole numbers and loses the sign, so values between -1 and 0 mm need the
    // minus written separately.
    EXPECT_EQ(ReportXml::unitText(-5), QStringLiteral("-0.05"));
}

TEST(ReportXmlPictures, PicturesTravelAsBase64AndDecodeOnce)
{
    ReportDocument doc;
    ASSERT_TRUE(doc.loadFromFile(reportTestData(QStringLiteral("list.fr3"))));
    doc.pictures.push_back(pngPicture(8, 4, Qt::red));
    auto pic = std::make_unique<ReportObject>(RObjKind::Picture, QStringLiteral("Logo"));
    // Index 0 is the picture just added; the size check after reloading confirms that the template
    // brings none of its own.
    pic->imageIndex = 0;
    pic->keepAspect = false;
    doc.page(1)->children().front()->add(std::move(pic));
    const QByteArray saved = doc.saveToData();
    ReportDocument back;
    ASSERT_TRUE(back.loadFromData(saved));
    EXPECT_EQ(back.saveToData(), saved);
    ASSERT_EQ(back.pictures.size(), 1u);
    EXPECT_EQ(back.pictures[0].image().size(), QSize(8, 4));
    // Equal cache keys show that both calls hand out the same decoded image; decoding again would
    // create an image with a new key.
    EXPECT_EQ(back.pictures[0].image().cacheKey(), back.pictures[0].image().cacheKey());
    EXPECT_FALSE(back.findObject(QStringLiteral("Logo"))->keepAspect);
}

TEST(ReportDocumentNames, UniqueNamesAndCopies)
{
    ReportDocument doc;
    ASSERT_TRUE(doc.loadFromFile(reportTestData(QStringLiteral("list.fr3"))));
    // The number is appended even to a base name that has none yet, and counting starts at 1.
    EXPECT_EQ(doc.uniqueName(QStringLiteral("Name")), QStringLiteral("Name1"));
    EXPECT_EQ(doc.uniqueName(QStringLiteral("Memo")), QStringLiteral("Memo1"));
    EXPECT_NE(doc.findObject(QStringLiteral("hauptdaten")), nullptr);
    ReportDocument copy;
    copy.assign(doc);
    // The copy is judged by its saved form, so only content that reaches the file is compared.
    EXPECT_EQ(copy.saveToData(), doc.saveToData());
}

} // namespace
} // namespace orvik::testing
