/*
 * Prints the plan grid. The constructor sets up the report front, its helper and the table TB with
 * its datasets. DruckeReport then fills TB from the plan through Fuelle and shows the result
 * through Zeige, so filling has to come first.
 */
#include "ui/exams/ppgitterdruckreport.h"

#include "data/infodm.h"
#include "reports/abifrreport.h"
#include "reports/abifrxhelper.h"
#include "reports/abifrxreportdm.h"
#include "reports/frxdbdataset.h"
#include "reports/frxuserdataset.h"
#include "reports/ppgitterdruckdaten.h"
#include "ui/exams/ppgitterdlg.h"

namespace orvik {

TPPGitterDruckReport::TPPGitterDruckReport(QObject* owner) : QObject(owner)
{
    Report = new TAbiFRReport(this);
    Report->setObjectName(QStringLiteral("Report"));
    Report->ReportID = QStringLiteral("MündlicherPrüfungsplan");
    Report->Title = QStringLiteral("mündlicher Prüfungsplan");
    Helper = new TAbiFrxHelper(this);
    Helper->SetReportID(QStringLiteral("MündlicherPrüfungsplan"));
    // TB gets its fields before the dataset "TB" is attached to it.
    TPPGitterDruckDaten::DefiniereTB(TB);
    new TfrxDBDataset(this, &TB, QStringLiteral("TB"));
    new TfrxUserDataSet(this, QStringLiteral("Bericht"));
}

void TPPGitterDruckReport::Fuelle(const TPPlan& plan, TGitterAnzeige anzeige)
{
    // Without the info module, the value falls back to 30, the same default the lookup itself
    // uses.
    const int vz = InfoDM() ? InfoDM()->GetJahrgInfoInteger(QStringLiteral("StandardMdlVZ"), 30) : 30;
    TPPGitterDruckDaten::FuelleTB(plan, anzeige == gaLehrer, vz, TB);
}

void TPPGitterDruckReport::Zeige()
{
    TAbiFrxReportDM* dm = AbiFrxReportDM();
    if (dm) {
        // Returning false leaves every name except "ZeilenProSeite" unanswered by this handler.
        dm->Report->onGetValue = [](const QString& name, QVariant& v) {
            if (name != QLatin1String("ZeilenProSeite"))
                return false;
            v = TPPGitterDruckDaten::ZeilenProSeite;
            return true;
        };
        dm->Report->SetUseOnlyPages({});
    }
    Helper->ShowReport(false);
}

void TPPGitterDruckReport::DruckeReport(const TPPlan& plan, TGitterAnzeige anzeige, QWidget* parent)
{
    // The report is a local object, so TB and both datasets are gone once Zeige has returned.
    TPPGitterDruckReport r(parent);
    r.Fuelle(plan, anzeige);
    r.Zeige();
}

} // namespace orvik
