/*
 * Keeps a pupil's preferences per cell and values a cell from them, from the number of exams on
 * that day and from the distance in days to the pupil's placed exams. The result therefore depends
 * on AnzPruefungenAmTag and each exam's aktpos being current when WertungAnPos is called.
 */
#include "exams/ppschueler.h"

#include "exams/pplan.h"
#include "exams/pplanfehler.h"
#include "exams/pppruefung.h"

#include <algorithm>

namespace orvik {

TPPSchueler::TPPSchueler(TPPlan* aplan, const QString& aschuelernr, const QString& avorname,
                         const QString& anachname, GeltendeVOGO avogo)
    : FVOGO(avogo), plan(aplan), schuelernr(aschuelernr), nachname(anachname),
      vorname(avorname), Fbeguenstigung(ZellenAnzahl, 0)
{
}

int TPPSchueler::AnzPruefungen() const
{
    int n = 0;
    // Entries of pruefungen outside this range of kinds are not counted, and a null entry means no
    // exam of that kind.
    for (int k = ErsteZaehlArt(); k <= LetzteZaehlArt(); ++k)
        if (pruefungen[k])
            ++n;
    return n;
}

void TPPSchueler::SetBeguenstigung(int t, int z, int r, qint32 nbeguenstigung)
{
    // A block is refused only where this pupil's own exam occupies the cell; the throw precedes
    // the write, so the old value stays.
    if (nbeguenstigung == Gesperrt) {
        const TPPPruefung* e = plan->PruefungAnPos(t, z, r);
        if (e && e->schueler == this)
            throw EPPlanFehler(QStringLiteral("Sperre kollidiert mit bereits gesetzter Prüfung"));
    }
    Fbeguenstigung[ZellenIndex(t, z, r)] = nbeguenstigung;
}

void TPPSchueler::LoescheBeguenstigungen()
{
    std::fill(Fbeguenstigung.begin(), Fbeguenstigung.end(), 0);
}

qint64 TPPSchueler::WertungAnPos(int t, int z, int r) const
{
    const TPPlan& p = *plan;
    qint64 v = GewichteteBeguenstigung(GetBeguenstigung(t, z, r), p.Wertung_SchuelerBeguenstigung);
    // AnzPruefungenAmTag is indexed by t itself, not t - 1. By default a count of 1 adds nothing
    // and a count of 2 adds -1000.
    v += qint64(AnzPruefungenAmTag[t] - 1) * p.Wertung_SchuelerPruefungAmGleichenTag;
    for (int k = ErsteZaehlArt(); k <= LetzteZaehlArt(); ++k) {
        const TPPPruefung* e = pruefungen[k];
        if (e && e->aktpos.IstGesetzt()) {
            // With the default 40, an exam on day 1 adds 3 * 40 = 120 to a cell on day 4; one on
            // the same day adds 0.
            const int abstand = t > e->aktpos.t ? t - e->aktpos.t : e->aktpos.t - t;
            v += qint64(abstand) * p.Wertung_SchuelerPruefungsEntfernung;
        }
    }
    return v;
}

} // namespace orvik
