/*
 * Prints datasets and string grids as lists and checks the columns built for them. The report
 * classes lay heading and data memos side by side on a standard template, guided by the widths and
 * labels of the fields, and show it through the shared data module. The preview hook copies the
 * memos that belong to "Ueberschrift" and "Inhalt" and a dump of the laid-out pages, and the tests
 * read these copies after Print. Lengths are whole hundredths of a millimetre, so much of the
 * checking is about rounding.
 */
#include "platform/dataset/memorytable.h"
#include "platform/util/exception.h"
#include "reports/abifrreport.h"
#include "reports/datasetreport.h"
#include "reports/frprintstringgrid.h"
#include "reports/frxdbdataset.h"
#include "reports/stringgridsource.h"
#include "reportstestenv.h"

#include <QFile>

#include <gtest/gtest.h>

namespace orvik::testing {
namespace {

struct Cell {
    QString name, text;
    RUnit left, width;
    int frame;
    RFont font;
};

class Grid : public TStringGridSource {
public:
    QList<QStringList> rows;
    int fixed = 0;
    int RowCount() const override { return int(rows.size()); }
    // The first row sets the number of columns, so all rows must have the same length; a grid
    // without rows has none.
    int ColCount() const override { return rows.isEmpty() ? 0 : int(rows[0].size()); }
    int FixedRows() const override { return fixed; }
    // The interface asks by column and row, the list is stored by row and column.
    QString Cells(int c, int r) const override { return rows[r][c]; }
};

class DataReportTest : public ReportsTest {
protected:
    void SetUp() override
    {
        ReportsTest::SetUp();
        for (const char* id : {"StandardVorlage", "StandardVorlageQuer"})
            QFile::copy(QStringLiteral(ORVIK_STANDARD_LAYOUTS "/%1.fr3").arg(QLatin1String(id)),
                        env.standDir + QStringLiteral("/%1.fr3").arg(QLatin1String(id)));
        SetAbiFrxReportDM(&dm);
        TAbiFrxHelper::SetPreviewHook([this](TAbiFrxReportDM& m) {
            const ReportDocument& doc = m.Report->document();
            heading = cells(doc, QStringLiteral("Ueberschrift"));
            data = cells(doc, QStringLiteral("Inhalt"));
            result = m.Report->prepared().dump();
            ++shows;
            if (onShow)
                onShow();
        });
        // The widths 3, 5 and 5 add up to 13, the divisor in the expected column widths.
        table.addField(QStringLiteral("Nr"), QMetaType::Int).setDisplayWidth(3);
        table.addField(QStringLiteral("Name"), QMetaType::QString, 20).setDisplayWidth(5);
        table.addField(QStringLiteral("Kurs"), QMetaType::QString, 10).setDisplayWidth(5);
        table.field(1).setDisplayLabel(QStringLiteral("Nachname"));
    }
    void TearDown() override
    {
        TAbiFrxHelper::SetPreviewHook({});
        SetAbiFrxReportDM(nullptr);
        ReportsTest::TearDown();
    }
    // The memos of the row that holds `first`, in order.
    static std::vector<Cell> cells(const ReportDocument& doc, const QString& first)
    {
        std::vector<Cell> out;
        const ReportObject* m = doc.findObject(first);
        if (!m || !m->parent())
            return out;
        // The copies made for further columns keep the template memo's name as the start of
        // theirs, so the prefix finds the whole row.
        for (const auto& c : m->parent()->children())
            if (c->name.startsWith(first))
                out.push_back({c->name, c->text, c->left, c->width, c->frameSides, c->font});
        return out;
    }
    // The table on "StandardVorlage" through the window's report dataset "Abfrage".
    void printList(const QString& titel = {}, const QString& untertitel = {},
                   const std::function<void(TDatasetReport&)>& setup = {})
    {
        TDatasetReport rep(&window);
        if (setup)
            setup(rep);
        rep.SetReportID(QStringLiteral("StandardVorlage"));
        rep.Titel = titel;
        rep.Untertitel = untertitel;
        rep.MainFrxDBDataset = new TfrxDBDataset(&window, &table, QStringLiteral("Abfrage"));
        rep.SetDataSet(&table);
        rep.Print();
    }
    void fill()
    {
        table.open();
        for (int i = 1; i <= 4; ++i)
            table.appendRecord({i, QStringLiteral("Name%1").arg(i), QStringLiteral("K%1").arg(i)});
    }
    TAbiFrxReportDM dm;
    QObject window;
    MemoryTable table;
    std::vector<Cell> heading, data;
    QString result;
    int shows = 0;
    std::function<void()> onShow;
};

TEST(DataReportRounding, HalfGoesToEven)
{
    struct Case {
        long long num, den, expected;
    };
    // 5/2 and 7/2 are both halfway and go to 2 and 4, the even neighbours; 11/4 is past the half
    // and goes up to 3. The last case is a real column: 57000/13 = 4384.6, so 4385.
    for (const Case& c : {Case{5, 2, 2}, Case{7, 2, 4}, Case{3, 2, 2}, Case{1, 2, 0}, Case{10, 4, 2}, Case{11, 4, 3},
                          Case{9, 4, 2}, Case{0, 7, 0}, Case{19000 * 3, 13, 4385}})
        EXPECT_EQ(TDataReport::RoundHalfEven(c.num, c.den), c.expected) << c.num << "/" << c.den;
}

TEST_F(DataReportTest, ColumnsInProportionToTheDisplayWidths)
{
    fill();
    // Printing walks through the records, so the table stands on record 3 beforehand to show that
    // the position comes back.
    table.locate(QStringLiteral("Nr"), 3);
    printList(QStringLiteral("Liste [A]"), QStringLiteral("Stand heute"));
    ASSERT_EQ(shows, 1);
    // W = 19000 over T = 13: 3 -> 4384.6, 5 -> 7307.69; offsets 0, 4384.6, 11692.3
    ASSERT_EQ(heading.size(), 3u);
    EXPECT_EQ(heading[0].text, QStringLiteral("Nr"));
    EXPECT_EQ(heading[1].text, QStringLiteral("Nachname"));
    EXPECT_EQ(heading[0].width, 4385);
    EXPECT_EQ(heading[1].left, 4385);
    EXPECT_EQ(heading[1].width, 7308);
    // Offsets are rounded from the exact sum, not added up from rounded widths: 19000 * 8 / 13 =
    // 11692.3 gives 11692, while 4385 + 7308 would be 11693.
    EXPECT_EQ(heading[2].left, 11692);
    ASSERT_EQ(data.size(), 3u);
    EXPECT_EQ(data[2].text, QStringLiteral("[Abfrage.\"Kurs\"]"));
    EXPECT_EQ(data[0].frame, 0);
    // Brackets in a title must come out as text and not be evaluated as an expression.
    EXPECT_TRUE(result.contains(QStringLiteral("Liste [A]")));
    EXPECT_TRUE(result.contains(QStringLiteral("Name4")));
    // the current record is kept; the caller's template is back
    EXPECT_EQ(table.value(QStringLiteral("Nr")).toInt(), 3);
    EXPECT_EQ(cells(dm.Report->document(), QStringLiteral("Inhalt")).size(), 3u);
}

TEST_F(DataReportTest, HalfwayWidthsAndAnInvisibleFirstField)
{
    // widths 1, 1, 2 of W = 19000... with the first invisible: 2 of 4 -> columns narrower by its share
    table.field(0).setDisplayWidth(2);
    table.field(1).setDisplayWidth(1);
    table.field(2).setDisplayWidth(1);
    // The hidden field still counts in the total of 4, so its half of the width stays empty on the
    // right.
    table.field(0).setVisible(false);
    fill();
    printList();
    // the template memo stays; the two visible fields get copies of 19000 * 1/4 = 4750 each
    ASSERT_EQ(heading.size(), 3u);
    EXPECT_EQ(heading[0].text, QStringLiteral("Ueberschrift"));
    EXPECT_EQ(heading[0].width, 19000);
    EXPECT_EQ(heading[1].left, 0);
    EXPECT_EQ(heading[1].width, 4750);
    EXPECT_EQ(heading[2].left, 4750);
    EXPECT_EQ(data[0].text, QStringLiteral("Inhalt"));
}

TEST_F(DataReportTest, WithTheSettingsMarginFontsHeadingsAndWidthsShapeTheList)
{
    table.field(0).setDisplayWidth(2);
    table.field(1).setDisplayWidth(1);
    table.field(2).setDisplayWidth(1);
    table.field(0).setVisible(false);
    fill();
    RFont courier;
    courier.name = QStringLiteral("Courier");
    courier.size = 8;
    std::vector<std::pair<QString, bool>> seen;
    const auto settings = [&](bool byNeed, bool headings) {
        // byNeed and headings are captured by value, as they are gone when the returned lambda
        // runs; the rest is captured by reference and lives until the end of the test.
        return [&, byNeed, headings](TDatasetReport& rep) {
            rep.MitEinstellungen = true;
            rep.linkerRand = 10;
            rep.BedarfsBreite = byNeed;
            rep.Ueberschriften = headings;
            rep.SetDataFont(courier);
            rep.OnCell = [&](ReportObject&, const Field& f, bool h) { seen.emplace_back(f.name(), h); };
        };
    };
    printList({}, {}, settings(false, true));
    // the first shown field takes the template memo; 10 mm more on the left,
    // the 180 mm left shared 1 : 1 by the shown fields only
    ASSERT_EQ(heading.size(), 2u);
    EXPECT_EQ(heading[0].text, QStringLiteral("Nachname"));
    EXPECT_EQ(heading[0].left, 1000);
    EXPECT_EQ(heading[0].width, 9000);
    EXPECT_EQ(heading[1].left, 10000);
    ASSERT_EQ(data.size(), 2u);
    EXPECT_EQ(data[0].text, QStringLiteral("[Abfrage.\"Name\"]"));
    EXPECT_EQ(data[0].font, courier);
    EXPECT_EQ(heading[0].font.name, QStringLiteral("Arial"));
    EXPECT_TRUE(heading[0].font.bold);
    // Two shown fields with a heading and a data memo each make four calls; the hidden field
    // causes none.
    EXPECT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen.front(), (std::pair{QStringLiteral("Name"), true}));
    EXPECT_TRUE(result.contains(QStringLiteral("Nachname")));

    // by need without headings: "Name1" and "K1" share 5 : 2; no heading row
    printList({}, {}, settings(true, false));
    ASSERT_EQ(data.size(), 2u);
    // 18000 * 5 / 7 = 12857.1 and 18000 * 2 / 7 = 5142.9; the display widths of 1 and 1 no longer
    // matter.
    EXPECT_EQ(data[0].width, 12857);
    EXPECT_EQ(data[1].left, 1000 + 12857);
    EXPECT_EQ(data[1].width, 5143);
    EXPECT_FALSE(result.contains(QStringLiteral("Nachname")));
    EXPECT_TRUE(result.contains(QStringLiteral("Name1")));
}

TEST_F(DataReportTest, HalfwayOffsetsGoToEven)
{
    // W = 19000 over T = 16: 1 -> 1187.5 -> 1188, 3 -> 3562.5 -> 3562
    table.field(0).setDisplayWidth(1);
    table.field(1).setDisplayWidth(3);
    table.field(2).setDisplayWidth(12);
    fill();
    printList();
    ASSERT_EQ(heading.size(), 3u);
    EXPECT_EQ(heading[0].width, 1188);
    EXPECT_EQ(heading[1].left, 1188);
    EXPECT_EQ(heading[1].width, 3562);
    // The exact offset is 19000 * 4 / 16 = 4750; the first column was rounded up and the second
    // down, so the edges meet without a gap.
    EXPECT_EQ(heading[2].left, 4750);
    EXPECT_EQ(heading[2].width, 14250);
}

TEST_F(DataReportTest, GridsTheirLabelsAndFrames)
{
    struct Case {
        int fixed;
        bool allFrames;
        QStringList labels;
        int dataRows;
    };
    Grid g;
    // The second heading cell is empty; its label comes out as a single blank.
    g.rows = {{QStringLiteral("Schüler"), QString()}, {QStringLiteral("Anna"), QStringLiteral("fehlt")},
              {QStringLiteral("Ben"), QStringLiteral("falsch")}};
    // One fixed row gives the labels and leaves 2 of 3 rows as data; with none the labels are made
    // up from "Field" and the column index, and all 3 rows are data.
    for (const Case& c : {Case{1, false, {QStringLiteral("Schüler"), QStringLiteral(" ")}, 2},
                          Case{0, true, {QStringLiteral("Field0"), QStringLiteral("Field1")}, 3}}) {
        g.fixed = c.fixed;
        int rows = -1;
        // The count has to be taken during the preview, since the report's datasets are removed
        // once the show is over.
        onShow = [&] { rows = dm.Report->findDataset(QStringLiteral("Tabelle"))->dataset()->recordCount(); };
        // allFrames also picks the class: TfrPrintStringGrid draws a full frame round each data
        // cell, TGridRep leaves them without one.
        if (c.allFrames) {
            TfrPrintStringGrid rep(&window);
            rep.Grid = &g;
            rep.Print();
            EXPECT_EQ(rep.DataSet, nullptr);
        } else {
            TGridRep rep(&window);
            rep.Grid = &g;
            rep.Print();
            EXPECT_EQ(rep.ReportID(), QStringLiteral("StandardVorlage"));
        }
        EXPECT_EQ(rows, c.dataRows);
        ASSERT_EQ(heading.size(), 2u);
        EXPECT_EQ(QStringList({heading[0].text, heading[1].text}), c.labels);
        for (const auto& cell : data)
            EXPECT_EQ(cell.frame, c.allFrames ? (rfLeft | rfTop | rfRight | rfBottom) : 0);
    }
}

TEST_F(DataReportTest, NoDatasetAndNoWidth)
{
    TDatasetReport rep(&window);
    try {
        rep.Print();
        FAIL() << "no exception";
    } catch (const Exception& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Es wurde keine Datenmenge angegeben, die ausgedruckt werden kann"));
    }
    // a total display width of 0: title and subtitle only
    MemoryTable empty;
    // The total width is the divisor for the columns, so 0 has to be handled before dividing; the
    // columns are left out.
    empty.addField(QStringLiteral("Leer"), QMetaType::QString, 0).setDisplayWidth(0);
    rep.SetReportID(QStringLiteral("StandardVorlageQuer"));
    rep.Titel = QStringLiteral("Titel ohne Spalten");
    rep.SetDataSet(&empty);
    rep.Print();
    EXPECT_TRUE(result.contains(QStringLiteral("Titel ohne Spalten")));
    EXPECT_FALSE(result.contains(QStringLiteral("Ueberschrift")));
    // The table was not open before Print and must not be left open.
    EXPECT_FALSE(empty.isActive());
}

} // namespace
} // namespace orvik::testing
