/*
 * Lists the bundles of the plan that count as multiple exams; it shares the list behaviour of its
 * base class and adds only the selection.
 */
#include "ui/exams/ppmehrfachlistedlg.h"

#include "exams/pplan.h"
#include "exams/ppverbund.h"
#include "ui/exams/ppkopfdlg.h"

#include <QComboBox>

namespace orvik {

QPointer<TPPMehrfachListeDlg>& TPPMehrfachListeDlg::FormVar()
{
    static QPointer<TPPMehrfachListeDlg> var;
    return var;
}

TPPMehrfachListeDlg::TPPMehrfachListeDlg(TPPKopfDlg* kopf, QWidget* parent) : TGeneralPPListeDlg(kopf, parent)
{
    setObjectName(QStringLiteral("PPMehrfachListeDlg"));
    setWindowTitle(QStringLiteral("Mehrfachprüfungen"));
    ListenSortierung = lsSchuelerName;
    ListenSortierungComboBox->setCurrentIndex(int(ListenSortierung));
    // Unlike the list of unplaced exams, this window does not take drops.
    acceptDragging = false;
}

TPPMehrfachListeDlg::~TPPMehrfachListeDlg()
{
    if (FormVar() == this)
        FormVar() = nullptr;
}

void TPPMehrfachListeDlg::FillVerbundListe()
{
    TGeneralPPListeDlg::FillVerbundListe();
    const TPPlan* plan = Plan();
    for (int i = 0; i < plan->verbindungenliste.Count(); ++i) {
        TPPVerbund* v = plan->verbindungenliste[i];
        // A bundle whose Mehrfach() is 1 is passed over, one with 2 or 3 is listed.
        if (v->Mehrfach() > 1)
            AddVerbund(v);
    }
}

} // namespace orvik
