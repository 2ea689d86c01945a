#pragma once

#include "exams/ppverbund.h"

namespace orvik {

// Three exams held one after the other in one room.
class TPPDreiVerbund : public TPPVerbund
{
public:
    TPPDreiVerbund(TPPlan* aplan, TPPPruefung* apruefung1, TPPPruefung* apruefung2,
                   TPPPruefung* apruefung3);

    void ErmittleAltePosition() override;
    int Mehrfach() const override { return 3; }
    TPPPruefung* pruefung(int nr) const override;
    std::span<const TPermutation> Permutationen() const override;
};

} // namespace orvik
