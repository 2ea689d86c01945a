/*
 * Lists the bundles that have no place in the plan yet, and takes a bundle out of the plan when it
 * is dropped here.
 */
#include "ui/exams/ppnichtgesetztdlg.h"

#include "exams/pplan.h"
#include "exams/ppverbund.h"
#include "ui/exams/ppkopfdlg.h"

#include <QComboBox>

#include <QScopeGuard>

namespace orvik {

QPointer<TPPNichtGesetztDlg>& TPPNichtGesetztDlg::FormVar()
{
    static QPointer<TPPNichtGesetztDlg> var;
    return var;
}

TPPNichtGesetztDlg::TPPNichtGesetztDlg(TPPKopfDlg* kopf, QWidget* parent) : TGeneralPPListeDlg(kopf, parent)
{
    setObjectName(QStringLiteral("PPNichtGesetztDlg"));
    setWindowTitle(QStringLiteral("nicht gesetzte Prüfungen"));
    ListenSortierung = lsSchuelerName;
    ListenSortierungComboBox->setCurrentIndex(int(ListenSortierung));
    acceptDragging = true;
}

TPPNichtGesetztDlg::~TPPNichtGesetztDlg()
{
    if (FormVar() == this)
        FormVar() = nullptr;
}

void TPPNichtGesetztDlg::FillVerbundListe()
{
    TGeneralPPListeDlg::FillVerbundListe();
    for (TPPVerbund* v : Plan()->nichtgesetzte())
        AddVerbund(v);
}

void TPPNichtGesetztDlg::VerbundAbgelegt(TPPVerbund* verbund)
{
    // The guard posts the refresh to all plan windows on leaving the method, even if Entferne
    // throws, so the grid and the lists follow the removal.
    const auto aktualisiere = qScopeGuard([this] { if (Kopf()) Kopf()->UpdateAll(); });
    verbund->Entferne();
}

} // namespace orvik
