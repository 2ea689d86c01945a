/*
 * Lists the whole plan, sorted by pupil name at the start, by letting the base class prepare the
 * list and then adding each entry of verbindungenliste in plan order.
 */
#include "ui/exams/ppallelistedlg.h"

#include "exams/pplan.h"
#include "exams/ppverbund.h"
#include "ui/exams/ppkopfdlg.h"

#include <QComboBox>

namespace orvik {

QPointer<TPPAlleListeDlg>& TPPAlleListeDlg::FormVar()
{
    static QPointer<TPPAlleListeDlg> var;
    return var;
}

TPPAlleListeDlg::TPPAlleListeDlg(TPPKopfDlg* kopf, QWidget* parent) : TGeneralPPListeDlg(kopf, parent)
{
    setObjectName(QStringLiteral("PPAlleListeDlg"));
    setWindowTitle(QStringLiteral("alle Prüfungen"));
    ListenSortierung = lsSchuelerName;
    ListenSortierungComboBox->setCurrentIndex(int(ListenSortierung));
    acceptDragging = false;
}

TPPAlleListeDlg::~TPPAlleListeDlg()
{
    // The QPointer would clear itself only in the QObject destructor, so it is reset before the
    // base classes are torn down.
    if (FormVar() == this)
        FormVar() = nullptr;
}

void TPPAlleListeDlg::FillVerbundListe()
{
    TGeneralPPListeDlg::FillVerbundListe();
    const TPPlan* plan = Plan();
    for (int i = 0; i < plan->verbindungenliste.Count(); ++i) {
        TPPVerbund* v = plan->verbindungenliste[i];
        AddVerbund(v);
    }
}

} // namespace orvik
