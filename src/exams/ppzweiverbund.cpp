/*
 * Handles a bundle of exactly two exams: looks them up in build order, offers both possible
 * orders, and merges their stored slots into one position whose perm records which exam comes
 * first.
 */
#include "exams/ppzweiverbund.h"

#include "exams/pplan.h"
#include "exams/pplanfehler.h"

namespace orvik {

TPPZweiVerbund::TPPZweiVerbund(TPPlan* aplan, TPPPruefung* apruefung1, TPPPruefung* apruefung2)
    : TPPVerbund(aplan, {apruefung1, apruefung2})
{
}

TPPPruefung* TPPZweiVerbund::pruefung(int nr) const
{
    if (nr != 1 && nr != 2)
        throw EPPlanFehler(
            QStringLiteral("interner Fehler: Nur 1. und 2. Prüfung in Zweierprüfung vorhanden"));
    return FPruefungen[nr - 1];
}

std::span<const TPermutation> TPPZweiVerbund::Permutationen() const
{
    // Static, because the returned span only points at the array.
    static constexpr TPermutation perms[] = {Perm12, Perm21};
    return perms;
}

void TPPZweiVerbund::ErmittleAltePosition()
{
    const TPPPruefung* e1 = FPruefungen[0];
    const TPPPruefung* e2 = FPruefungen[1];
    // Cleared first, so no old position remains when both exams are unplaced or their slots
    // contradict.
    altepos = NichtGesetzt;
    if (e1->AltIstGesetzt() != e2->AltIstGesetzt())
        throw EPPlanFehler(QStringLiteral("widersprüchliche Angaben über Setzung"));
    if (e1->AltIstGesetzt()) {
        if (e1->altepos.t != e2->altepos.t)
            throw EPPlanFehler(QStringLiteral("widersprüchlicher Setzungstag"));
        if (e1->altepos.r != e2->altepos.r)
            throw EPPlanFehler(QStringLiteral("widersprüchlicher Setzungsraum"));
        // The bundle starts at its earlier exam: stored times 4 and 3 fail here and take the next
        // branch, giving start 3 with Perm21.
        if (e2->altepos.z == e1->altepos.z + 1) {
            altepos = e1->altepos;
            altepos.perm = Perm12;
        } else if (e1->altepos.z == e2->altepos.z + 1) {
            altepos = e2->altepos;
            altepos.perm = Perm21;
        } else {
            throw EPPlanFehler(QStringLiteral("Zeitsprung der Setzungsposition"));
        }
    }
    PruefeArretierung();
}

} // namespace orvik
