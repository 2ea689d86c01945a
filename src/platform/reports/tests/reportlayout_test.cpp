/*
 * Complete reports are prepared from templates and from memos built in code, and the placed items
 * are examined. CaseReport joins a template with its rows and callbacks; the golden tests compare
 * the full dump of each case with a stored file, and the other tests check single rules such as
 * page totals, growing bands, null values and hidden pages. Text widths decide where lines break,
 * so the golden dumps hold for one particular font.
 */
#include "platform/reports/report.h"
#include "reporttestdata.h"
#include "testsupport/testfiles.h"

#include <QDate>

#include <gtest/gtest.h>

namespace orvik::testing {
namespace {

// One line of the case table. The name serves both as the file name of the dump and as the name of
// the test, so renaming a case means renaming its dump.
struct LayoutCase {
    const char* name;     // golden dump <name>.dump
    const char* templ;
    int rows;
    bool einzelSeiten;
};

// The report of a case: its template, the "Liste" dataset and "Bericht".
struct CaseReport {
    // The order of work matters for the callers: template, datasets and callback are in place
    // afterwards, but nothing is prepared yet. A test can therefore still change settings before
    // it calls prepare.
    explicit CaseReport(const LayoutCase& c, bool cache = true)
    {
        liste = makeListe(c.rows);
        report.setMeasureCache(cache);
        EXPECT_TRUE(report.loadFromFile(reportTestData(QString::fromLatin1(c.templ))));
        report.addDataset(liste.get(), QStringLiteral("Liste"));
        report.addUserDataset(QStringLiteral("Bericht"));
        const bool einzeln = c.einzelSeiten;
        // einzeln is copied into the callback, so it does not depend on the case passed to the
        // constructor. Returning false leaves a name unresolved here, while true says that v has
        // been set.
        report.onGetValue = [einzeln](const QString& name, QVariant& v) {
            if (name.compare(QLatin1String("Schule"), Qt::CaseInsensitive) == 0)
                v = QStringLiteral("Gymnasium am Südwall");
            else if (name.compare(QLatin1String("Art"), Qt::CaseInsensitive) == 0)
                v = QStringLiteral("Schüler");
            else if (name.compare(QLatin1String("EinzelSeiten"), Qt::CaseInsensitive) == 0)
                v = einzeln;
            else
                return false;
            return true;
        };
    }
    // The report gets a plain pointer to this table. Members are destroyed in reverse order, so
    // keeping liste above report lets the table outlive the report.
    std::unique_ptr<MemoryTable> liste;
    Report report;
};

// Other tests pick cases by index: 0 and 1 for the lists with 3 and 70 rows, 4 for the growing
// memos. New cases belong at the end, or those indexes have to follow.
const LayoutCase kCases[] = {
    {"list_3", "list.fr3", 3, false},
    {"list_70", "list.fr3", 70, false},
    {"groups", "groups.fr3", 10, false},
    {"groups_pages", "groups.fr3", 10, true},
    {"grow", "grow.fr3", 14, false},
};

class ReportLayoutGolden : public ::testing::TestWithParam<LayoutCase> {
protected:
    void SetUp() override
    {
        // A fatal assertion in SetUp keeps the test body from running, so with another font there
        // is one clear message instead of a long difference between dumps.
        ASSERT_EQ(arialFamily(), QStringLiteral("Liberation Sans"))
            << "Arial must resolve to Liberation Sans (install fonts-liberation2) for layouts to agree";
    }
};

TEST_P(ReportLayoutGolden, MatchesTheCanonicalDump)
{
    const LayoutCase& c = GetParam();
    CaseReport cr(c);
    const QString dump = cr.report.prepare().dump();
    const QString file = reportTestData(QString::fromLatin1(c.name) + QStringLiteral(".dump"));
    // In update mode the dump is written first and then read back by the comparison below, which
    // therefore passes. The new file has to be looked through by hand.
    if (updateGolden())
        writeFile(file, dump.toUtf8());
    // A missing dump is read as "<missing>" and shows up as a normal mismatch.
    EXPECT_EQ(dump.toStdString(), QString::fromUtf8(readFile(file, "<missing>")).toStdString());
    // the cache of measured texts changes nothing
    CaseReport uncached(c, false);
    EXPECT_EQ(uncached.report.prepare().dump().toStdString(), dump.toStdString());
}

// The case name becomes part of the test name, so it must be unique and consist of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Templates, ReportLayoutGolden, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ReportLayout, PagesBreakAndCountTotals)
{
    // The case with 70 rows is used because it needs more than one page.
    CaseReport cr(kCases[1]);
    const ReportLayoutResult& r = cr.report.prepare();
    ASSERT_GE(r.pages.size(), 2u);
    const QString n = QString::number(r.pages.size());
    for (size_t p = 0; p < r.pages.size(); ++p) {
        bool headerFound = false;
        for (const PlacedItem& it : r.pages[p].items) {
            if (it.name == QLatin1String("KopfMemo")) {
                headerFound = true;
                EXPECT_EQ(it.lines.at(0).text, QStringLiteral("Seite %1 von %2").arg(p + 1).arg(n));
            }
            // nothing runs into the page footer
            if (it.name == QLatin1String("Name")) {
                // The limit is the page height less 1500 and 800 for what lies below the data:
                // 29700 - 1500 - 800 = 27400.
                EXPECT_LE(it.y + it.h, 29700 - 1500 - 800);
            }
        }
        EXPECT_TRUE(headerFound) << p;
    }
    // single pass: the total is unknown
    CaseReport single(kCases[1]);
    // The total comes from a first pass over the whole report. With doublePass off before prepare
    // there is no such pass, and the total prints as 0.
    single.report.doublePass = false;
    for (const PlacedItem& it : single.report.prepare().pages[0].items) {
        if (it.name == QLatin1String("KopfMemo")) {
            EXPECT_EQ(it.lines.at(0).text, QStringLiteral("Seite 1 von 0"));
        }
    }
}

TEST(ReportLayout, ConstantsFunctionsAndFormats)
{
    Report r;
    ReportObject* band = freshBand(r, 1000);
    // The patterns use a point for decimals and a comma for groups whatever the language, while
    // the output is German: "#,##0.0" turns 1234.5 into "1.234,5". An opening bracket without a
    // partner and an empty pair stay in the text as they are.
    const struct {
        const char* text;
        const char* format;
        const char* pattern;
        const char* shown;
    } cases[] = {
        {"[Schulform] in [Ort]", "", "", "Gymnasium in Kassel"},
        {"[Doppelt(21)] Punkte", "", "", "42 Punkte"},
        {"[Schnitt]", "number", "0.00", "2,35"},
        {"[Summe]", "number", "#,##0.0", "1.234,5"},
        {"[Tag]", "date", "dd.MM.yyyy", "05.06.2026"},
        {"[kein Ausdruck", "", "", "[kein Ausdruck"},
        {"a[]b", "", "", "a[]b"},
    };
    int i = 0;
    for (const auto& c : cases) {
        auto m = std::make_unique<ReportObject>(RObjKind::Memo, QStringLiteral("M%1").arg(i++));
        m->width = 15000;
        m->height = 500;
        m->text = QString::fromUtf8(c.text);
        m->formatKind = QString::fromUtf8(c.format);
        m->formatPattern = QString::fromUtf8(c.pattern);
        band->add(std::move(m));
    }
    // Names resolve from two sources in this test: Schulform and the values to be formatted are
    // constants, while Ort is supplied by the callback.
    r.constants.insert(QStringLiteral("Schulform"), QStringLiteral("Gymnasium"));
    r.constants.insert(QStringLiteral("Schnitt"), 2.345);
    r.constants.insert(QStringLiteral("Summe"), 1234.5);
    r.constants.insert(QStringLiteral("Tag"), QDate(2026, 6, 5));
    r.onGetValue = [](const QString& n, QVariant& v) {
        if (n != QLatin1String("Ort"))
            return false;
        v = QStringLiteral("Kassel");
        return true;
    };
    // The registration is global to the process, so it is taken back right after prepare.
    // Otherwise Doppelt would remain visible to later tests.
    Report::registerGlobalFunction(QStringLiteral("Doppelt"), [](const QVariantList& a) { return a.value(0).toInt() * 2; });
    const ReportLayoutResult& res = r.prepare();
    Report::unregisterGlobalFunction(QStringLiteral("Doppelt"));
    // The items come out in the order in which the memos were added, so index k fits both lists.
    // An item missing or too many would shift the comparison, hence the fatal check of the count.
    ASSERT_EQ(res.pages.at(0).items.size(), std::size(cases));
    for (size_t k = 0; k < std::size(cases); ++k)
        EXPECT_EQ(res.pages[0].items[k].lines.at(0).text, QString::fromUtf8(cases[k].shown)) << cases[k].text;
    EXPECT_FALSE(Report::hasGlobalFunction(QStringLiteral("Doppelt")));
}

TEST(ReportLayout, GrowingMemosStretchTheirBand)
{
    CaseReport cr(kCases[4]);
    // Each row places both memos, so the same index in tops and bottoms means the same row.
    std::vector<RUnit> tops, bottoms;
    for (const PlacedItem& it : cr.report.prepare().pages[0].items) {
        if (it.name == QLatin1String("Bemerkung"))
            tops.push_back(it.y);
        if (it.name == QLatin1String("Darunter"))
            bottoms.push_back(it.y + it.h);
    }
    ASSERT_GE(tops.size(), 3u);
    // row 0 is short and keeps the band's 12 mm; row 1 grows and pushes the
    // memo below it, and the band with it
    EXPECT_EQ(tops[1] - tops[0], 1200);
    EXPECT_GT(bottoms[1] - tops[1], 1200);
    // This amounts to tops[2] == bottoms[1]: the next row begins exactly where the lower memo of
    // the stretched band ends.
    EXPECT_EQ(tops[2] - tops[1], bottoms[1] - tops[1]);
}

TEST(ReportLayout, RowCallbackNullsAndHiddenPages)
{
    CaseReport cr(kCases[0]);
    QStringList rows;
    // The callback reads the value while the data source stands on the row in question, and
    // collects across both passes because rows is captured by reference.
    cr.report.onRowChanged = [&](ReportDataSource& s) {
        QVariant v;
        QMetaType::Type t;
        s.value(QStringLiteral("Nachname"), v, t);
        rows << v.toString();
    };
    cr.report.prepare();
    EXPECT_EQ(rows.size(), 3 * 2); // two passes

    // null conversion: on, a null number reads 0; off, it stays empty
    cr.liste->first();
    cr.liste->edit();
    cr.liste->setValue(QStringLiteral("Schnitt"), QVariant());
    cr.liste->post();
    auto schnitt = [&] {
        for (const PlacedItem& it : cr.report.prepare().pages[0].items)
            if (it.name == QLatin1String("Schnitt"))
                return it.lines.empty() ? QString() : it.lines[0].text;
        return QStringLiteral("<none>");
    };
    EXPECT_EQ(schnitt(), QStringLiteral("0,0"));
    cr.report.convertNulls = false;
    EXPECT_EQ(schnitt(), QString());

    // hidden pages and pages shown by subreports only do not print alone
    CaseReport grow(kCases[4]);
    // Just the number is kept, as the report is prepared a second time below with one page hidden.
    const size_t all = grow.report.prepare().pages.size();
    grow.report.document().page(1)->visible = false;
    const ReportLayoutResult& r = grow.report.prepare();
    ASSERT_EQ(r.pages.size(), 1u);
    EXPECT_EQ(r.pages[0].height, 42000);
    EXPECT_GT(all, 1u);
    bool sub = false;
    // Schulname still has to appear on the remaining page, although the template page at index 1
    // no longer prints on its own.
    for (const PlacedItem& it : r.pages[0].items)
        sub = sub || it.name == QLatin1String("Schulname");
    EXPECT_TRUE(sub);
}

} // namespace
} // namespace orvik::testing
