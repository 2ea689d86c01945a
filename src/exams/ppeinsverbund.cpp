#include "exams/ppeinsverbund.h"

#include "exams/pplan.h"
#include "exams/pplanfehler.h"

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
    for (int r = 1; r <= gr; ++r)
        for (int v = 1; v <= gr; ++v)
            if (((belegt >> (v - 1)) & 1u) && (r == v || !((belegt >> (r - 1)) & 1u)))
                VersucheUmsetzung(TSetzungsPos::Von(t, z, r, perm), quint8(v), akttiefe, platzgefunden,
                                  bestewertung, bestesetzungsfolge, kontext);
}

} // namespace orvik
