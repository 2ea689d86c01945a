/*
 * Holds three exams as one bundle and works out where it stood in the stored plan.
 * ErmittleAltePosition turns the three old positions into one start position plus a permutation,
 * trying the orders that Permutationen lists, and throws when the positions do not fit together.
 */
#include "exams/ppdreiverbund.h"

#include "exams/pplan.h"
#include "exams/pplanfehler.h"

namespace orvik {

TPPDreiVerbund::TPPDreiVerbund(TPPlan* aplan, TPPPruefung* apruefung1, TPPPruefung* apruefung2,
                               TPPPruefung* apruefung3)
    : TPPVerbund(aplan, {apruefung1, apruefung2, apruefung3})
{
}

TPPPruefung* TPPDreiVerbund::pruefung(int nr) const
{
    if (nr < 1 || nr > 3)
        throw EPPlanFehler(
            QStringLiteral("interner Fehler: Nur 1.,2. und 3. Prüfung in Dreierprüfung vorhanden"));
    return FPruefungen[nr - 1];
}

std::span<const TPermutation> TPPDreiVerbund::Permutationen() const
{
    // Static, because the returned span only points at the array and must stay valid after the
    // call.
    static constexpr TPermutation perms[] = {Perm123, Perm132, Perm213, Perm231, Perm312, Perm321};
    return perms;
}

void TPPDreiVerbund::ErmittleAltePosition()
{
    const TPPPruefung* e1 = FPruefungen[0];
    const TPPPruefung* e2 = FPruefungen[1];
    const TPPPruefung* e3 = FPruefungen[2];
    // Reset first, so contradictory old positions leave the bundle marked as not placed when one
    // of the checks below throws.
    altepos = NichtGesetzt;
    if (e1->AltIstGesetzt() != e2->AltIstGesetzt() || e2->AltIstGesetzt() != e3->AltIstGesetzt())
        throw EPPlanFehler(QStringLiteral("widersprüchliche Angaben über Setzung"));
    if (e1->AltIstGesetzt()) {
        if (e2->altepos.t != e1->altepos.t || e3->altepos.t != e1->altepos.t)
            throw EPPlanFehler(QStringLiteral("widersprüchlicher Setzungstag"));
        if (e2->altepos.r != e1->altepos.r || e3->altepos.r != e1->altepos.r)
            throw EPPlanFehler(QStringLiteral("widersprüchlicher Setzungsraum"));
        bool gefunden = false;
        for (TPermutation perm : Permutationen()) {
            const TPPPruefung* a = PruefungUnterPerm(1, perm);
            const TPPPruefung* b = PruefungUnterPerm(2, perm);
            const TPPPruefung* c = PruefungUnterPerm(3, perm);
            // The old times must follow each other without a gap. Old times 4, 2, 3 of exams 1, 2,
            // 3 fit only the order 2, 3, 1, and altepos then starts at time 2.
            if (b->altepos.z == a->altepos.z + 1 && c->altepos.z == b->altepos.z + 1) {
                altepos = a->altepos;
                altepos.perm = perm;
                gefunden = true;
                break;
            }
        }
        if (!gefunden)
            throw EPPlanFehler(QStringLiteral("interner Fehler: keine gültige Permutation gefunden"));
    }
    PruefeArretierung();
}

} // namespace orvik
