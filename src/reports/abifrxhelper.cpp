/*
 * Runs a printout through the data module's one shared report: it collects the datasets of the
 * owning window, loads the template, merges header and footer, sets page visibility and button
 * rights, prepares the report and hands it to the preview or print hook. The report outlives the
 * call, so datasets and button states are reset around each run. The data module must have been
 * created first, otherwise a logic_error is thrown.
 */
#include "abifrxhelper.h"

#include "platform/dataset/dataset.h"
#include "reports/abifrreport.h"
#include "reports/abifrxreportdm.h"
#include "reports/frxreportdataset.h"
#include "reports/reportenvironment.h"

#include <stdexcept>

namespace orvik {

namespace {

TAbiFrxHelper::ShowHook& previewHook()
{
    static TAbiFrxHelper::ShowHook h;
    return h;
}

TAbiFrxHelper::ShowHook& printHook()
{
    static TAbiFrxHelper::ShowHook h;
    return h;
}

TAbiFrxReportDM& reportDM()
{
    TAbiFrxReportDM* dm = AbiFrxReportDM();
    if (!dm)
        throw std::logic_error("report data module not created");
    return *dm;
}

} // namespace

TAbiFrxHelper::TAbiFrxHelper(QObject* owner) : QObject(owner) {}
TAbiFrxHelper::~TAbiFrxHelper() = default;

void TAbiFrxHelper::SetPreviewHook(ShowHook hook) { previewHook() = std::move(hook); }
void TAbiFrxHelper::SetPrintHook(ShowHook hook) { printHook() = std::move(hook); }

// Only SetMainDataset() fills the pointer, with a Dataset, which is what makes the static cast
// valid.
Dataset* TAbiFrxHelper::MainDataset() const { return static_cast<Dataset*>(FMainDataset.data()); }

// QPointer clears itself when the dataset is destroyed.
void TAbiFrxHelper::SetMainDataset(Dataset* dataset) { FMainDataset = dataset; }

TAbiFRReport* TAbiFrxHelper::GetReport() const { return reportDM().Report; }

void TAbiFrxHelper::ShowReport(bool cDirect)
{
    TAbiFrxReportDM& dm = reportDM();
    TAbiFRReport& report = *dm.Report;
    dm.FHelper = this;
    if (!FReportID.isEmpty())
        report.ReportID = FReportID;

    // Runs on every way out, including an exception from loading or from a hook, so the next
    // window starts without these datasets.
    struct CleanUp {
        TAbiFrxReportDM& dm;
        ~CleanUp()
        {
            dm.Report->clearDatasets();
            dm.Report->SetEnabledDatasets({});
            dm.Report->A3Report = false;
            dm.StandardLayoutVerwenden.enabled = true;
            dm.LayoutZuweisen.enabled = true;
            dm.AktuellesLayoutBearbeiten.enabled = true;
        }
    } cleanUp{dm};

    // every report dataset the window holds, under its user name
    QObject* owner = parent() ? parent() : this;
    report.clearDatasets();
    std::vector<Dataset*> enabled;
    for (TfrxReportDataset* ds : owner->findChildren<TfrxReportDataset*>()) {
        auto src = ds->Source();
        if (src->dataset())
            enabled.push_back(src->dataset());
        report.addDataSource(std::move(src));
    }
    report.SetEnabledDatasets(enabled);

    dm.LoadLayout();
    // dm.LoadLayout() loads nothing for an internal layout, so the template is saved before the
    // merge changes it and put back at the end.
    if (FInternalLayout)
        dm.MemoStreamReport = report.saveToData();
    report.PrepareReport();
    report.ExcludePages();

    // the window's own report component gives the title
    for (TAbiFRReport* r : owner->findChildren<TAbiFRReport*>(QStringLiteral("Report"), Qt::FindDirectChildrenOnly))
        if (r != &report) {
            report.Title = r->Title;
            report.setObjectName(r->Title);
            break;
        }

    TReportEnvironment& env = TReportEnvironment::Current();
    TAbiBaseFRReport::PreviewButtons& b = report.Preview;
    // Set back to true first, because the shared report still carries what an earlier call
    // switched off.
    b.Print = b.Load = b.Save = b.Export = b.QuickExport = b.Edit = b.Tools = true;
    b.Copy = b.Selection = b.InPlaceEdit = b.AllowMail = true;
    if (!env.HatRecht(TAbiFrxReportDM::RechtExport))
        b.Load = b.Save = b.Export = b.QuickExport = b.Edit = b.Tools = b.Copy = b.Selection = b.InPlaceEdit =
            b.AllowMail = false;
    if (!env.HatRecht(TAbiFrxReportDM::RechtDrucken))
        b.Print = false;

    report.clearPrepared();
    report.prepare();
    // Without a hook of the wanted kind nothing is shown; direct printing doesn't fall back to the
    // preview.
    if (cDirect) {
        if (printHook())
            printHook()(dm);
    } else if (previewHook()) {
        previewHook()(dm);
    }

    if (FInternalLayout)
        report.loadFromData(dm.MemoStreamReport);
}

} // namespace orvik
