/*
 * Values cells for one teacher and keeps new blocks from colliding with placed bundles.
 * Preferences lie in one flat vector over the cells. WertungAnPos adds them to terms read from the
 * occupancy masks, so BelegeZelle and RaeumeZelle must have brought those up to date before it is
 * called.
 */
#include "exams/pplehrer.h"

#include "exams/pplan.h"
#include "exams/pplanfehler.h"
#include "exams/ppverbund.h"

#include <algorithm>
#include <bit>

namespace orvik {

TPPLehrer::TPPLehrer(TPPlan* aplan, const QString& akuerzel, const QString& avorname,
                     const QString& anachname)
    : plan(aplan), kuerzel(akuerzel), vorname(avorname), nachname(anachname),
      Fbeguenstigung(ZellenAnzahl, 0)
{
}

void TPPLehrer::SetBeguenstigung(int t, int z, int r, qint32 nbeguenstigung)
{
    // Only a new block is checked, and before the write, so a throw leaves the old value standing.
    if (nbeguenstigung == Gesperrt) {
        const TPPVerbund* v = plan->VerbundAnPos(t, z, r);
        if (v && v->pgr() && v->pgr()->HatLehrer(this))
            throw EPPlanFehler(QStringLiteral("Sperre kollidiert mit bereits gesetzter Prüfung"));
    }
    Fbeguenstigung[ZellenIndex(t, z, r)] = nbeguenstigung;
}

void TPPLehrer::LoescheBeguenstigungen()
{
    std::fill(Fbeguenstigung.begin(), Fbeguenstigung.end(), 0);
}

int TPPLehrer::RaumAnZeit(int t, int z) const
{
    const quint32 m = raeume[TagZeitIndex(t, z)];
    // The lowest set bit is the smallest room: 0b0110 gives 1 + 1 = 2. An empty mask is caught
    // first, since countr_zero would return 32 for it.
    return m ? std::countr_zero(m) + 1 : 0;
}

qint64 TPPLehrer::WertungAnPos(int t, int z, int r) const
{
    const TPPlan& p = *plan;
    // At either end of the day the missing neighbour counts as not busy.
    const quint32 vor = z - 1 >= 1 ? raeume[TagZeitIndex(t, z - 1)] : 0u;
    const quint32 nach = z + 1 <= ZeitMax ? raeume[TagZeitIndex(t, z + 1)] : 0u;
    return GewichteteBeguenstigung(GetBeguenstigung(t, z, r), p.Wertung_LehrerBeguenstigung)
           + RaumWechselWertung(r, vor, nach) + ZeitWertung(p.LehrerZeitGewichte(), z, zeiten[t - 1], anzZeiten[t - 1]);
}

qint64 TPPLehrer::RaumWechselWertung(int r, quint32 raeumeVor, quint32 raeumeNach) const
{
    // busy at a neighbouring time and the first room there is another one
    auto wechsel = [r](quint32 m) { return m != 0 && std::countr_zero(m) + 1 != r; };
    // For r = 2, room 2 before and room 3 after make one change, -100 by default.
    qint64 v = 0;
    if (wechsel(raeumeVor))
        v += plan->Wertung_LehrerRaumWechsel;
    if (wechsel(raeumeNach))
        v += plan->Wertung_LehrerRaumWechsel;
    return v;
}

} // namespace orvik
