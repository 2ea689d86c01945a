/*
 * Connects the report objects to the windows through hooks, so that they can preview, print and
 * edit templates without including window code. Install sets the hooks and Uninstall empties the
 * same ones; the error list's hook leads to PrintFehlerBericht.
 */
#include "reportwindows.h"

#include "platform/ui/fehlerbericht.h"
#include "reports/abifrxhelper.h"
#include "reports/abifrxreportdm.h"
#include "reports/gridrep.h"
#include "ui/reports/frxdesignerform.h"
#include "ui/reports/frxpreviewform.h"
#include "ui/reports/tablewidgetgridsource.h"

#include <QApplication>
#include <QLabel>

namespace orvik {

void TReportWindows::Install()
{
    // The active window is asked for at each call, not at installation, so the preview belongs to
    // the window then in use.
    TAbiFrxHelper::SetPreviewHook([](TAbiFrxReportDM& dm) { TfrxPreviewForm::ShowModal(dm, QApplication::activeWindow()); });
    TAbiFrxHelper::SetPrintHook([](TAbiFrxReportDM& dm) { TfrxPreviewForm::PrintDirect(dm, QApplication::activeWindow()); });
    TFehlerBericht::SetPrintHook(&TReportWindows::PrintFehlerBericht);
    // Without a data module the template editor is not set, so the module has to exist before
    // Install runs.
    if (TAbiFrxReportDM* dm = AbiFrxReportDM())
        dm->designReport = &TfrxDesignerForm::Design;
}

void TReportWindows::Uninstall()
{
    TAbiFrxHelper::SetPreviewHook({});
    TAbiFrxHelper::SetPrintHook({});
    TFehlerBericht::SetPrintHook({});
    if (TAbiFrxReportDM* dm = AbiFrxReportDM())
        dm->designReport = {};
}

void TReportWindows::PrintFehlerBericht(TFehlerBericht& list)
{
    // the list's own printout: margin 5, no separators, headings, Times New Roman 8
    TGridRep rep(&list);
    rep.setObjectName(QStringLiteral("GridRep"));
    rep.linkerRand = 5;
    rep.Ueberschriften = true;
    RFont heading;
    heading.name = QStringLiteral("Times New Roman");
    heading.size = 8;
    heading.bold = true;
    RFont data = heading;
    data.bold = false;
    rep.SetUebersFont(heading);
    rep.SetDataFont(data);
    rep.Titel = QStringLiteral("Fehlerbericht: ") + list.ProblemLabel->text();
    // One heading row. The source only refers to the widget, and rep only points to the source, so
    // both must live until Print returns.
    const TTableWidgetGridSource grid(*list.Grid, 1);
    rep.Grid = &grid;
    rep.Print();
}

} // namespace orvik
