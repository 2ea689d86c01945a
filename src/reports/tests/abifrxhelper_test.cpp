/*
 * Shows reports through TAbiFrxHelper and checks what the shared data module holds while a report
 * is on show and after ShowReport has returned. The fixture registers its own data module, hangs
 * the datasets "Abfrage" and "Bericht" on a plain QObject that plays the window, and writes two
 * templates. Hooks take the place of the preview and the printer; the preview hook copies texts
 * and dataset names at that moment, because the report's dataset list is empty again afterwards.
 * Hooks and registration are global, so TearDown has to undo them.
 */
#include "platform/dataset/memorytable.h"
#include "reports/abifrreport.h"
#include "reports/abifrxhelper.h"
#include "reports/frxdbdataset.h"
#include "reports/frxuserdataset.h"
#include "reportstestenv.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace orvik::testing {
namespace {

// The texts of a laid-out report, page by page ("|" between items).
QStringList pageTexts(const ReportLayoutResult& r)
{
    // Every page adds one entry, even a page without text, which adds an empty string, so the
    // length of the result is the page count.
    QStringList out;
    for (const PlacedPage& p : r.pages) {
        QStringList items;
        for (const PlacedItem& it : p.items)
            for (const PlacedLine& l : it.lines)
                items << l.text;
        out << items.join(u'|');
    }
    return out;
}

class AbiFrxHelperTest : public ReportsTest {
protected:
    void SetUp() override
    {
        ReportsTest::SetUp();
        // The helper is given only the window, so it gets at the data module through this
        // registration.
        SetAbiFrxReportDM(&dm);
        TAbiFrxHelper::SetPreviewHook([this](TAbiFrxReportDM& m) {
            previews << pageTexts(m.Report->prepared()).join(u'/');
            QStringList names;
            for (const auto& d : m.Report->datasets())
                names << d->userName();
            datasetsAtShow = names;
            if (onPreview)
                onPreview();
        });
        TAbiFrxHelper::SetPrintHook([this](TAbiFrxReportDM&) { ++printed; });
        // a list over "Abfrage" with a value of "Bericht"
        ReportDocument d;
        d.addPage(std::make_unique<ReportObject>(RObjKind::DataPage, QStringLiteral("Daten")));
        ReportObject* page = d.addPage(std::make_unique<ReportObject>(RObjKind::Page, QStringLiteral("Seite1")));
        auto band = std::make_unique<ReportObject>(RObjKind::Band, QStringLiteral("Zeilen"));
        band->dataset = QStringLiteral("Abfrage");
        band->height = 600;
        auto memo = std::make_unique<ReportObject>(RObjKind::Memo, QStringLiteral("Zeile"));
        memo->width = 8000;
        memo->height = 500;
        // The first expression reads the field of the current record, the second ends in
        // onGetValue below with the name "Wert". For the record "Anna" the line reads "Anna W".
        memo->text = QStringLiteral("[Abfrage.\"Name\"] [Bericht.\"Wert\"]");
        band->add(std::move(memo));
        page->add(std::move(band));
        write(QStringLiteral("StandardLayouts/Liste.fr3"), d.saveToData());
        standard(QStringLiteral("Seiten"), {{QStringLiteral("A=eins")}, {QStringLiteral("B=zwei")}, {QStringLiteral("C=drei")}});

        table.addField(QStringLiteral("Name"), QMetaType::QString, 20);
        table.open();
        table.appendRecord({QStringLiteral("Anna")});
        table.appendRecord({QStringLiteral("Ben")});
        new TfrxDBDataset(&window, &table, QStringLiteral("Abfrage"));
        new TfrxUserDataSet(&window, QStringLiteral("Bericht"));
        // A name other than "Wert" leaves v as it came in, though the handler still returns true.
        dm.Report->onGetValue = [](const QString& name, QVariant& v) {
            if (name == QLatin1String("Wert"))
                v = QStringLiteral("W");
            return true;
        };
    }
    void TearDown() override
    {
        // The hooks capture this and would otherwise outlive the fixture.
        TAbiFrxHelper::SetPreviewHook({});
        TAbiFrxHelper::SetPrintHook({});
        SetAbiFrxReportDM(nullptr);
        ReportsTest::TearDown();
    }
    TAbiFrxReportDM dm;
    QObject window;
    MemoryTable table;
    QStringList previews, datasetsAtShow;
    int printed = 0;
    std::function<void()> onPreview;
};

TEST_F(AbiFrxHelperTest, OffersTheWindowsDatasetsAndCleansUp)
{
    auto* front = new TAbiFrxHelper(&window);
    front->SetReportID(QStringLiteral("Liste"));
    // Both values are the opposite of what the checks below expect, so they show that ShowReport
    // resets them.
    dm.Report->A3Report = true;
    dm.AktuellesLayoutBearbeiten.enabled = false;
    front->ShowReport(false);
    ASSERT_EQ(previews.size(), 1);
    EXPECT_EQ(previews[0], QStringLiteral("Anna W|Ben W"));
    EXPECT_EQ(datasetsAtShow, (QStringList{QStringLiteral("Abfrage"), QStringLiteral("Bericht")}));
    // The front stays registered after the show, while the datasets it offered are taken out
    // again.
    EXPECT_EQ(dm.FHelper, front);
    EXPECT_TRUE(dm.Report->datasets().empty());
    EXPECT_TRUE(dm.Report->GetEnabledDatasets().empty());
    EXPECT_FALSE(dm.Report->A3Report);
    EXPECT_TRUE(dm.AktuellesLayoutBearbeiten.enabled);
    EXPECT_EQ(printed, 0);
    front->ShowReport(true);
    EXPECT_EQ(printed, 1);
    EXPECT_EQ(previews.size(), 1);
}

TEST_F(AbiFrxHelperTest, AnExceptionOfAValueHandlerReachesTheCallerAfterTheCleanUp)
{
    auto* front = new TAbiFrxHelper(&window);
    front->SetReportID(QStringLiteral("Liste"));
    // The return type has to be written out: a body that only throws would be deduced as void,
    // which does not fit a handler that returns bool.
    dm.Report->onGetValue = [](const QString&, QVariant&) -> bool { throw std::runtime_error("Wert fehlt"); };
    dm.Report->A3Report = true;
    EXPECT_THROW(front->ShowReport(false), std::runtime_error);
    EXPECT_TRUE(dm.Report->datasets().empty());
    EXPECT_FALSE(dm.Report->A3Report);
    // The handler throws while the pages are still being prepared, so the preview hook is not
    // reached.
    EXPECT_TRUE(previews.isEmpty());
}

TEST_F(AbiFrxHelperTest, EmptyIdentifierAndTitleKeepThePreviousOnes)
{
    auto* own = new TAbiFRReport(&window);
    own->setObjectName(QStringLiteral("Report"));
    own->Title = QStringLiteral("Namensliste");
    auto* front = new TAbiFrxHelper(&window);
    front->SetReportID(QStringLiteral("Liste"));
    front->ShowReport(false);
    // The title comes from the component named "Report" on the window, not from the helper.
    EXPECT_EQ(dm.Report->Title, QStringLiteral("Namensliste"));

    // another window: no identifier, no component "Report"
    QObject other;
    new TfrxDBDataset(&other, &table, QStringLiteral("Abfrage"));
    new TfrxUserDataSet(&other, QStringLiteral("Bericht"));
    auto* second = new TAbiFrxHelper(&other);
    // No SetReportID here: the data module still holds "Liste" and the title from the first
    // window, and both must survive the empty values.
    second->ShowReport(false);
    ASSERT_EQ(previews.size(), 2);
    EXPECT_EQ(dm.Report->ReportID, QStringLiteral("Liste"));
    EXPECT_EQ(previews[1], QStringLiteral("Anna W|Ben W"));
    EXPECT_EQ(dm.Report->Title, QStringLiteral("Namensliste"));
}

TEST_F(AbiFrxHelperTest, PageSelectionHoldsAtEveryLoad)
{
    TAbiFrxHelper front(&window);
    front.SetReportID(QStringLiteral("Seiten"));
    front.UseOnlyPagesIntern = QStringList{QStringLiteral("2")};
    front.ShowReport(false);
    // If the first load used up the selection, this second one would give "eins/zwei/drei".
    front.ShowReport(false);
    EXPECT_EQ(previews, (QStringList{QStringLiteral("zwei"), QStringLiteral("zwei")}));
}

TEST_F(AbiFrxHelperTest, ForgetsADestroyedMainDataset)
{
    TAbiFrxHelper front(&window);
    auto* ds = new MemoryTable;
    front.SetMainDataset(ds);
    EXPECT_EQ(front.MainDataset(), ds);
    // The helper does not own the dataset; after the delete it must answer nullptr instead of a
    // dangling pointer.
    delete ds;
    EXPECT_EQ(front.MainDataset(), nullptr);
}

TEST_F(AbiFrxHelperTest, PreviewButtonsFollowTheRights)
{
    struct Case {
        QStringList denied;
        bool print, exportButtons, mail;
    };
    // Denying the export right takes away mailing as well, while denying the print right touches
    // the print button alone.
    const Case cases[] = {
        {{}, true, true, true},
        {{TAbiFrxReportDM::RechtExport}, true, false, false},
        {{TAbiFrxReportDM::RechtExport, TAbiFrxReportDM::RechtDrucken}, false, false, false},
        {{TAbiFrxReportDM::RechtDrucken}, false, true, true},
    };
    TAbiFrxHelper front(&window);
    front.SetReportID(QStringLiteral("Liste"));
    for (const Case& c : cases) {
        // The rights are looked up anew at each show, so one front can go through all rows.
        env.denied = c.denied;
        front.ShowReport(false);
        const TAbiBaseFRReport::PreviewButtons& b = dm.Report->Preview;
        EXPECT_EQ(b.Print, c.print) << c.denied.join(u',').toStdString();
        for (bool v : {b.Load, b.Save, b.Export, b.QuickExport, b.Edit, b.Tools, b.Copy, b.Selection, b.InPlaceEdit})
            EXPECT_EQ(v, c.exportButtons) << c.denied.join(u',').toStdString();
        EXPECT_EQ(b.AllowMail, c.mail);
        EXPECT_TRUE(b.Zoom && b.Find && b.Outline && b.PageSetup && b.Navigator && b.Paste);
    }
}

} // namespace
} // namespace orvik::testing
