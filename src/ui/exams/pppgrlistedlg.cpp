/*
 * Shows the bundles of one exam group, chosen from the current record of the group table or by
 * dropping a bundle on the window. Both ways set the group's key first and then call UpdatePP,
 * because FillVerbundListe selects by the stored key. Title and name labels come from the plan,
 * while search field, navigator and data texts work on the table in PPDM.
 */
#include "ui/exams/pppgrlistedlg.h"

#include "exams/dm/ppdm.h"
#include "exams/pplan.h"
#include "exams/ppverbund.h"
#include "platform/ui/searchedit.h"
#include "ui/exams/ppkopfdlg.h"

#include <QComboBox>
#include "ui/exams/ppsuchfelder.h"

#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvik {

QPointer<TPPPgrListeDlg>& TPPPgrListeDlg::FormVar()
{
    static QPointer<TPPPgrListeDlg> var;
    return var;
}

TPPPgrListeDlg::TPPPgrListeDlg(TPPKopfDlg* kopf, QWidget* parent) : TGeneralPPListeDlg(kopf, parent)
{
    setObjectName(QStringLiteral("PPPgrListeDlg"));
    ListenSortierung = lsTZR;
    // The combo box index is the enum's numeric value, so its entries have to follow the enum's
    // order.
    ListenSortierungComboBox->setCurrentIndex(int(ListenSortierung));
    acceptDragging = true;
    Dataset* t = PPDM ? &PPDM->PGRTable : nullptr;
    auto* form = new QFormLayout;
    KuerzelEdit = TPPSuchfelder::Suchfeld(this, form, QStringLiteral("&Kürzel:"), t, QStringLiteral("Kuerzel"));
    DBNavigator1 = TPPSuchfelder::Navigator(this, form, t);
    for (const char* f : {"Kuerzel", "Pruefer", "Protokollant", "FPL"})
        TPPSuchfelder::Datentext(this, form, QString(), t, QLatin1String(f));
    PrueferLabel = new QLabel(this);
    ProtoLabel = new QLabel(this);
    FPLLabel = new QLabel(this);
    form->addRow(QStringLiteral("Prüfer:"), PrueferLabel);
    form->addRow(QStringLiteral("Proto.:"), ProtoLabel);
    form->addRow(QStringLiteral("FPL:"), FPLLabel);
    ZusammenstellenButton = new QPushButton(QStringLiteral("&Zusammenstellen"), this);
    form->addRow(QString(), ZusammenstellenButton);
    m_kopfbereich->addLayout(form);
    connect(ZusammenstellenButton, &QPushButton::clicked, this, &TPPPgrListeDlg::ZusammenstellenButtonClick);
    // Needs the labels created above; the empty key gives the neutral title and blank names.
    setPGRKuerzel(QString());
}

TPPPgrListeDlg::~TPPPgrListeDlg()
{
    // Clears the shared pointer only if it still names this window, so another instance stored
    // there stays.
    if (FormVar() == this)
        FormVar() = nullptr;
}

// Stores the key even when the plan has no such group; title and labels then take their empty
// form. The list isn't refilled here.
void TPPPgrListeDlg::setPGRKuerzel(const QString& kuerzel)
{
    m_kuerzel = kuerzel;
    const TPPPGR* g = Plan() && !kuerzel.isEmpty() ? Plan()->SuchePGR(kuerzel) : nullptr;
    auto name = [](const TPPLehrer* l) { return l ? l->vorname + QLatin1Char(' ') + l->nachname : QString(); };
    setWindowTitle(g ? QStringLiteral("Prüfungen einer P.-Gr. anzeigen: ") + g->kuerzel
                     : QStringLiteral("Prüfungen einer P.-Gr. anzeigen"));
    PrueferLabel->setText(g ? name(g->pruefer) : QString());
    ProtoLabel->setText(g ? name(g->proto) : QString());
    FPLLabel->setText(g ? name(g->fpl) : QString());
}

void TPPPgrListeDlg::FillVerbundListe()
{
    TGeneralPPListeDlg::FillVerbundListe();
    const TPPlan* plan = Plan();
    if (m_kuerzel.isEmpty())
        return;
    for (int i = 0; i < plan->verbindungenliste.Count(); ++i) {
        TPPVerbund* v = plan->verbindungenliste[i];
        // A bundle without a group has a null pgr and is skipped.
        if (v->pgr() && v->pgr()->kuerzel == m_kuerzel)
            AddVerbund(v);
    }
}

void TPPPgrListeDlg::ZusammenstellenButtonClick()
{
    if (!PPDM || !PPDM->PGRTable.isActive() || PPDM->PGRTable.isEmpty())
        return;
    setPGRKuerzel(PPDM->PGRTable.value(QStringLiteral("Kuerzel")).toString());
    Ausfuehren([this] { UpdatePP(); });
}

void TPPPgrListeDlg::VerbundAbgelegt(TPPVerbund* verbund)
{
    // Dropping a bundle without a group clears the key, so no group is shown afterwards.
    setPGRKuerzel(verbund->pgr() ? verbund->pgr()->kuerzel : QString());
    UpdatePP();
}

} // namespace orvik
