#pragma once

#include "exams/ppverbund.h"

namespace orvik {

// A single exam.
class TPPEinsVerbund : public TPPVerbund
{
public:
    TPPEinsVerbund(TPPlan* aplan, TPPPruefung* apruefung);

    void ErmittleAltePosition() override;
    int Mehrfach() const override { return 1; }
    TPPPruefung* pruefung(int nr) const override;
    std::span<const TPermutation> Permutationen() const override;

protected:
    // Moving the bundle of any room v can free room r when the pupil or a
    // teacher is busy in v.
    void VersucheUmsetzungen(int t, int z, TPermutation perm, quint8 akttiefe, bool& platzgefunden,
                             qint64& bestewertung,
                             std::unique_ptr<TSetzungsFolge>& bestesetzungsfolge,
                             TSuchkontext* kontext) override;
};

} // namespace orvik
