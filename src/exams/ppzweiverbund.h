#pragma once

#include "exams/ppverbund.h"

namespace orvik {

// Two exams held one after the other in one room.
class TPPZweiVerbund : public TPPVerbund
{
public:
    TPPZweiVerbund(TPPlan* aplan, TPPPruefung* apruefung1, TPPPruefung* apruefung2);

    void ErmittleAltePosition() override;
    int Mehrfach() const override { return 2; }
    TPPPruefung* pruefung(int nr) const override;
    std::span<const TPermutation> Permutationen() const override;
};

} // namespace orvik
