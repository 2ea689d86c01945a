/*
 * Overrides the base composer's hooks with one regulation's year, exam slots, exception and
 * half-year check.
 */
#pragma once

#include "check/qphdatacomposer.h"

namespace orvik {

// Qualification phase of regulation 2002: LK1, LK2, P3 written, P4 oral.
class TQPhDataComposer2002 : public TQPhDataComposer {
public:
    using TQPhDataComposer::TQPhDataComposer;

    int RegelJahr() const override { return 2002; }
    [[noreturn]] void AbiturBedWerfen(bool nichtErfuellbar, bool bll, AbiBedingungenSet erfbed) override;
    // Writes nothing and accepts any time point, whereas the 2005 override throws once a required
    // half-year or topic is missing.
    void UebertrageFacharbeit(int) override {}

    void CheckWahlenBisSem4(bool v) override;

protected:
    PKennungen ErstesPruefungsfach() const override { return PLK1; }
    PKennungen LetztesSchriftlichesFach() const override { return PP3; }
    PKennungen MdlPruefungsfach() const override { return PP4; }
};

} // namespace orvik
