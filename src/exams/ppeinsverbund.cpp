#include "exams/ppeinsverbund.h"

#include "exams/pplan.h"
#include "exams/pplanfehler.h"
#include "exams/pplehrer.h"
#include "exams/pppgr.h"
#include "exams/pppruefung.h"
#include "exams/ppschueler.h"
#include "exams/raumverdraengung.h"

#include <bit>

namespace orvik {

TPPEinsVerbund::TPPEinsVerbund(TPPlan* aplan, TPPPruefung* apruefung)
    : TPPVerbund(aplan, {apruefung})
{
}

TPPPruefung* TPPEinsVerbund::pruefung(int nr) const
{
    if (nr != 1)
        throw EPPlanFehler(QStringLiteral("interner Fehler: Nur 1. Prüfung in Einzelprüfung vorhanden"));
    return FPruefungen[0];
}

std::span<const TPermutation> TPPEinsVerbund::Permutationen() const
{
    static constexpr TPermutation perms[] = {Perm1};
    return perms;
}

void TPPEinsVerbund::ErmittleAltePosition()
{
    altepos = FPruefungen[0]->altepos;
    if (altepos.IstGesetzt())
        altepos.perm = Perm1;
}

void TPPEinsVerbund::VersucheUmsetzungen(int t, int z, TPermutation perm, quint8 akttiefe,
                                         bool& platzgefunden, qint64& bestewertung,
                                         std::unique_ptr<TSetzungsFolge>& bestesetzungsfolge,
                                         TSuchkontext* kontext)
{
    const int gr = plan->genutzteraeume;
    // nothing to move out of an empty room v, and room r must be free once it is
    const quint32 belegt = plan->BelegteRaeume(t, z);
    // with the occupant of room v out, a pupil or teacher still busy at (t, z)
    // collides in every room: v is not tried
    const TPPPruefung* e = FPruefungen[0];
    quint32 lehrerRaeume = 0;
    if (e->pgr)
        for (const TPPLehrer* l : {e->pgr->pruefer, e->pgr->proto, e->pgr->fpl})
            if (l)
                lehrerRaeume |= l->RaeumeAnZeit(t, z);
    quint32 raeumbar = 0;
    for (quint32 x = belegt & ((gr >= 32 ? 0u : 1u << gr) - 1u); x; x &= x - 1) {
        const int v = std::countr_zero(x) + 1;
        const TPPPruefung* weg = plan->PruefungAnPos(t, z, v);
        if (!(lehrerRaeume & ~(1u << (v - 1)))
            && e->schueler->AnzBelegt(t, z) - (weg && weg->schueler == e->schueler ? 1 : 0) <= 0)
            raeumbar |= x & -x;
    }
    if (!raeumbar)
        return;
    const quint32 alle = (gr >= 32 ? 0u : 1u << gr) - 1u;
    // a room blocked for the exam collides whatever is moved
    quint32 gesperrt = 0;
    for (quint32 x = (alle & ~belegt) | raeumbar; x; x &= x - 1)
        if (e->GesperrtAnPos(t, z, std::countr_zero(x) + 1))
            gesperrt |= x & -x;
    // the candidates below do not collide once the bundle of v is out
    TRaumVerdraengungen gemeinsam(t, z, alle & ~belegt);
    for (quint32 y = ((alle & ~belegt) | raeumbar) & ~gesperrt; y; y &= y - 1) {
        // a room with a bundle only for its own, a free one for each v
        const quint32 bit = y & -y;
        for (quint32 x = (belegt & bit) ? raeumbar & bit : raeumbar; x; x &= x - 1)
            VersucheUmsetzung(TSetzungsPos::Von(t, z, std::countr_zero(y) + 1, perm), quint8(std::countr_zero(x) + 1),
                              akttiefe, platzgefunden, bestewertung, bestesetzungsfolge, kontext, &gemeinsam);
    }
}

} // namespace orvik
