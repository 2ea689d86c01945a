/*
 * Shows the bundles that contain one pupil's exams. The pupil comes from the current record of the
 * pupil table, or from the exam being dragged when a bundle is dropped here. Either way the pupil
 * number is stored before UpdatePP runs, since FillVerbundListe filters by it.
 */
#include "ui/exams/ppschuelerlistedlg.h"

#include "exams/dm/ppdm.h"
#include "exams/pplan.h"
#include "exams/ppverbund.h"
#include "platform/ui/exdbtext.h"
#include "platform/ui/searchedit.h"
#include "ui/exams/ppkopfdlg.h"

#include <QComboBox>
#include "ui/exams/ppsuchfelder.h"

#include <QFormLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvik {

QPointer<TPPSchuelerListeDlg>& TPPSchuelerListeDlg::FormVar()
{
    static QPointer<TPPSchuelerListeDlg> var;
    return var;
}

TPPSchuelerListeDlg::TPPSchuelerListeDlg(TPPKopfDlg* kopf, QWidget* parent) : TGeneralPPListeDlg(kopf, parent)
{
    setObjectName(QStringLiteral("PPSchuelerListeDlg"));
    ListenSortierung = lsTZR;
    ListenSortierungComboBox->setCurrentIndex(int(ListenSortierung));
    acceptDragging = true;
    // Without the data module the fields are still created, only not bound to a table.
    Dataset* t = PPDM ? &PPDM->SchuelerTable : nullptr;
    auto* form = new QFormLayout;
    NachnameEdit = TPPSuchfelder::Suchfeld(this, form, QStringLiteral("&Nachname:"), t, QStringLiteral("Nachname"));
    SchuelerNrEdit = TPPSuchfelder::Suchfeld(this, form, QStringLiteral("&Schüler-Nr.:"), t, QStringLiteral("SchuelerNr"));
    DBText1 = TPPSuchfelder::Datentext(this, form, QString(), t, QStringLiteral("Nachname"));
    ZusammenstellenButton = new QPushButton(QStringLiteral("&Zusammenstellen"), this);
    form->addRow(QString(), ZusammenstellenButton);
    m_kopfbereich->addLayout(form);
    connect(ZusammenstellenButton, &QPushButton::clicked, this, &TPPSchuelerListeDlg::ZusammenstellenButtonClick);
    setSchuelernr(QString());
}

TPPSchuelerListeDlg::~TPPSchuelerListeDlg()
{
    if (FormVar() == this)
        FormVar() = nullptr;
}

// Keeps the number even if the plan doesn't know the pupil; the title then says that none is
// chosen. An empty number skips the lookup.
void TPPSchuelerListeDlg::setSchuelernr(const QString& nr)
{
    m_schuelernr = nr;
    const TPPSchueler* s = Plan() && !nr.isEmpty() ? Plan()->SucheSchueler(nr) : nullptr;
    setWindowTitle(s ? QStringLiteral("Prüfungen eines Schülers anzeigen: ") + s->vorname + QLatin1Char(' ') + s->nachname
                     : QStringLiteral("Prüfungen eines Schülers anzeigen - kein Schüler ausgewählt"));
}

void TPPSchuelerListeDlg::FillVerbundListe()
{
    TGeneralPPListeDlg::FillVerbundListe();
    const TPPlan* plan = Plan();
    if (m_schuelernr.isEmpty())
        return;
    // Tests each list entry once, so a bundle isn't added again when several of its exams belong
    // to the pupil.
    for (int i = 0; i < plan->verbindungenliste.Count(); ++i)
        if (plan->verbindungenliste[i]->EnthaeltSchuelerNr(m_schuelernr))
            AddVerbund(plan->verbindungenliste[i]);
}

void TPPSchuelerListeDlg::ZusammenstellenButtonClick()
{
    if (!PPDM || !PPDM->SchuelerTable.isActive() || PPDM->SchuelerTable.isEmpty())
        return;
    // The number comes from the table's current record, whichever of the two search fields led
    // there.
    setSchuelernr(PPDM->SchuelerTable.value(QStringLiteral("SchuelerNr")).toString());
    Ausfuehren([this] { UpdatePP(); });
}

void TPPSchuelerListeDlg::VerbundAbgelegt(TPPVerbund*)
{
    // A bundle can hold exams of several pupils, so the dragged exam, not the bundle, tells which
    // one is meant. Without a dragged exam the pupil stays as it was.
    if (Kopf()->draggingpruefung)
        setSchuelernr(Kopf()->draggingpruefung->schueler->schuelernr);
    UpdatePP();
}

} // namespace orvik
