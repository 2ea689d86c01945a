/*
 * Moves course choices between the shown rows, the planner model and the server. The planner
 * actions fetch the current pupil or choice through KarteiAktSchueler or KarteiAktWahl and return
 * or throw without one; courses are set through TKWSchreiber. WahlZiehen and Ablegen work through
 * dm().dragModus and dm().dragObj, which tell a drop target what is being dragged. The event
 * filter turns focus changes into posts, so that an open edit is stored when the user moves
 * between the groups of controls.
 */
#include "ui/kartei/kurswahlenseite.h"

#include "data/dm.h"
#include "planner/kw.h"
#include "planner/kwkurswahl.h"
#include "planner/kwschueler.h"
#include "plannerlink/kwschreiber.h"
#include "platform/dataset/sqldataset.h"
#include "platform/dataset/transaction.h"
#include "platform/ui/abidbgrid.h"
#include "platform/util/exception.h"
#include "ui/kartei/karteiedit.h"
#include "ui/kartei/karteikw.h"
#include "ui/kartei/karteinotenkontext.h"

#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>

// The planner actions of the tab "Kurswahlen" and the posts between its controls.

namespace orvik {

namespace {

// Sent once per action, after the choices were handed to the optimisation.
constexpr int KWUpdateCode = 2064;

} // namespace

void TKurswahlenSeite::FachvorgabenEintragen()
{
    const QVariant swp = schueler().isEmpty() ? QVariant() : schueler().value(QStringLiteral("Schwerpunkt"));
    if (swp.isNull() || swp.toString().isEmpty())
        return;
    Dataset* sld = dm().SLDTable();
    Dataset* pk = dm().PKurseTable();
    // Open edits in both tables are settled first, so that they lie outside the transaction and
    // its rollback.
    sld->checkBrowseMode();
    pk->checkBrowseMode();
    postOhneDirektpruefung(schueler());
    Transaction t(dm().context().connectionJahrgangDB());
    try {
        dm().KurswahlenAusFachvorgabenErzeugen(swp.toInt());
        t.commit();
    } catch (...) {
        t.rollback();
        // the rows and the planner read back as the server holds them
        const QString nr = schueler().value(QStringLiteral("SchuelerNr")).toString();
        sld->refresh();
        pk->refresh();
        // Only a running planner is reloaded; the number read above leads it back to the same
        // pupil.
        if (dm().KWAktiv()) {
            dm().RefreshKW();
            dm().GotoSchueler(nr);
        }
        throw;
    }
}

void TKurswahlenSeite::ZurOptimierung()
{
    TKWSchueler* s = KarteiAktSchueler(dm());
    if (!s)
        return;
    for (int i = 0; i < s->kurswahlen.Count(); ++i)
        s->AddOptWahl(s->kurswahlen[i]);
    dm().context().SendeKWNachricht(KWUpdateCode);
}

void TKurswahlenSeite::AktWahlZurOptimierung()
{
    TKWKursWahl* w = KarteiAktWahl(dm());
    if (!w)
        return;
    w->Schueler()->AddOptWahl(w);
    dm().context().SendeKWNachricht(KWUpdateCode);
}

bool TKurswahlenSeite::WahlZiehen()
{
    TKWKursWahl* w = KarteiAktWahl(dm());
    if (!w)
        return false;
    dm().dragModus = dmWahl;
    dm().dragObj = {w};
    return true;
}

void TKurswahlenSeite::Ablegen()
{
    TKWKursWahl* w = KarteiAktWahl(dm());
    if (!w || dm().dragModus != dmKurs || dm().dragObj.empty())
        return;
    // The cast is unchecked; only the dmKurs test above makes it valid. Of several dragged courses
    // the first one counts.
    auto* k = static_cast<TKWKurs*>(dm().dragObj.front());
    TKWSchreiber::SetDataKurs(dm(), *w, k);
}

void TKurswahlenSeite::KursSetzen(const QString& kuerzel)
{
    TKWKursWahl* w = KarteiAktWahl(dm());
    if (!w)
        throw Exception(QStringLiteral("Kurse werden nur bei eingeschalteter Kursplanung gesetzt."));
    // An empty abbreviation gives a null course, which takes the choice out of its course; an
    // unknown one throws below instead of passing as null.
    TKWKurs* k = kuerzel.isEmpty() ? nullptr : dm().aktkw->kursliste.FindKurs(kuerzel);
    if (!kuerzel.isEmpty() && !k)
        throw Exception(QStringLiteral("Der Kurs \"%1\" ist nicht bekannt.").arg(kuerzel));
    // Setting the same course again, or none where there is none, returns before anything is
    // posted.
    if (k == w->Kurs())
        return;
    postOhneDirektpruefung(*dm().SLDTable());
    TKWSchreiber::SetDataKurs(dm(), *w, k);
}

void TKurswahlenSeite::postenBeimWechsel(QObject* watched, bool rein)
{
    auto* w = qobject_cast<QWidget*>(watched);
    // A widget of another class casts to null, which SA does not hold, so the test is then false.
    const bool sa = SA.contains(qobject_cast<QComboBox*>(watched));
    const bool sldFeld = watched == Grid || PVFach.contains(qobject_cast<TKarteiEdit*>(watched)) || watched == FArbeitThema
                         || watched == FacharbeitSem || watched == FArbeitLeistung;
    Dataset* sld = dm().SLDTable();
    Dataset* wi = dm().WahlInfoTable();
    try {
        if (sldFeld && !rein && sld->isEditing())
            sld->post();
        if (sldFeld && rein && wi->isEditing()) {
            try {
                wi->post();
            } catch (...) {
                SA.first()->setFocus();
                throw;
            }
        }
        if (sa && rein && sld->isEditing())
            sld->post();
    } catch (...) {
        if (w)
            w->setFocus();
        throw;
    }
}

bool TKurswahlenSeite::eventFilter(QObject* watched, QEvent* event)
{
    // m_postet shuts out the focus events that postenBeimWechsel() itself causes with setFocus()
    // after a failed post; without it they would start another round of posts.
    if ((event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) && !m_postet) {
        m_postet = true;
        aktion([&] { postenBeimWechsel(watched, event->type() == QEvent::FocusIn); });
        m_postet = false;
    } else if (event->type() == QEvent::KeyPress && watched == SchwerpunktCB
               && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        aktion([this] {
            if (schuelerBearbeiten())
                schueler().setValue(QStringLiteral("Schwerpunkt"), QVariant());
        });
        return true;
    }
    return TKarteiNotenSeite::eventFilter(watched, event);
}

} // namespace orvik
