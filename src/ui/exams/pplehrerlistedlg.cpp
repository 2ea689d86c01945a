/*
 * Lists the exams in which one chosen teacher takes part. The choice is kept as an abbreviation in
 * m_kuerzel, set either by the button from the current record of the teacher table or by dropping
 * a bundle. Both routes go through setKuerzel, which also adapts the caption, and then UpdatePP to
 * refresh the window. FillVerbundListe looks the teacher up in the plan again on each fill, so no
 * teacher pointer is held between refreshes.
 */
#include "ui/exams/pplehrerlistedlg.h"

#include "exams/dm/ppdm.h"
#include "exams/pplan.h"
#include "exams/ppverbund.h"
#include "platform/ui/searchedit.h"
#include "ui/exams/ppkopfdlg.h"

#include <QComboBox>
#include "ui/exams/ppsuchfelder.h"

#include <QFormLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvik {

QPointer<TPPLehrerListeDlg>& TPPLehrerListeDlg::FormVar()
{
    static QPointer<TPPLehrerListeDlg> var;
    return var;
}

TPPLehrerListeDlg::TPPLehrerListeDlg(TPPKopfDlg* kopf, QWidget* parent) : TGeneralPPListeDlg(kopf, parent)
{
    setObjectName(QStringLiteral("PPLehrerListeDlg"));
    ListenSortierung = lsTZR;
    ListenSortierungComboBox->setCurrentIndex(int(ListenSortierung));
    acceptDragging = true;
    Dataset* t = PPDM ? &PPDM->LehrerTable : nullptr;
    auto* form = new QFormLayout;
    NachnameEdit = TPPSuchfelder::Suchfeld(this, form, QStringLiteral("&Nachname:"), t, QStringLiteral("Nachname"));
    KuerzelEdit = TPPSuchfelder::Suchfeld(this, form, QStringLiteral("&Kürzel:"), t, QStringLiteral("Kuerzel"));
    DBNavigator1 = TPPSuchfelder::Navigator(this, form, t);
    TPPSuchfelder::Datentext(this, form, QString(), t, QStringLiteral("Kuerzel"));
    ZusammenstellenButton = new QPushButton(QStringLiteral("&Zusammenstellen"), this);
    form->addRow(QString(), ZusammenstellenButton);
    m_kopfbereich->addLayout(form);
    connect(ZusammenstellenButton, &QPushButton::clicked, this, &TPPLehrerListeDlg::ZusammenstellenButtonClick);
    setKuerzel(QString());
}

TPPLehrerListeDlg::~TPPLehrerListeDlg()
{
    // The comparison keeps a second instance from clearing the reference to the one that is
    // registered.
    if (FormVar() == this)
        FormVar() = nullptr;
}

// An abbreviation the plan does not know is still stored; the caption then falls back to the
// general text and the list gets no entries from this class.
void TPPLehrerListeDlg::setKuerzel(const QString& kuerzel)
{
    m_kuerzel = kuerzel;
    const TPPLehrer* l = Plan() && !kuerzel.isEmpty() ? Plan()->SucheLehrer(kuerzel) : nullptr;
    setWindowTitle(l ? QStringLiteral("Prüfungen eines Lehrers anzeigen: ") + l->vorname + QLatin1Char(' ') + l->nachname
                     : QStringLiteral("Prüfungen eines Lehrers anzeigen"));
}

void TPPLehrerListeDlg::FillVerbundListe()
{
    TGeneralPPListeDlg::FillVerbundListe();
    const TPPlan* plan = Plan();
    const TPPLehrer* l = m_kuerzel.isEmpty() ? nullptr : plan->SucheLehrer(m_kuerzel);
    if (!l)
        return;
    for (int i = 0; i < plan->verbindungenliste.Count(); ++i) {
        TPPVerbund* v = plan->verbindungenliste[i];
        // Bundles without an exam group are skipped, since there is no group to ask about its
        // teachers.
        if (v->pgr() && v->pgr()->HatLehrer(l))
            AddVerbund(v);
    }
}

void TPPLehrerListeDlg::ZusammenstellenButtonClick()
{
    // Without a current teacher record the previous choice stays in place.
    if (!PPDM || !PPDM->LehrerTable.isActive() || PPDM->LehrerTable.isEmpty())
        return;
    setKuerzel(PPDM->LehrerTable.value(QStringLiteral("Kuerzel")).toString());
    Ausfuehren([this] { UpdatePP(); });
}

void TPPLehrerListeDlg::VerbundAbgelegt(TPPVerbund* verbund)
{
    const TPPPGR* g = verbund->pgr();
    // A bundle with no group or no examiner resets the choice, which leaves the list without a
    // teacher.
    setKuerzel(g && g->pruefer ? g->pruefer->kuerzel : QString());
    UpdatePP();
}

} // namespace orvik
