#pragma once

// The shared pupil evaluation done step by step: every combination of every
// pupil enumerated and recorded, then each pupil given its best recorded
// combination that still fits. The tests compare the program with it.

#include "planner/kw.h"

namespace orvik::referenz {

class TKWReferenzBewertung : public TKWBewertungsVerfahren {
public:
    std::pair<int, int> VerteileSchueler(TKW& kw, int grenze) override;
    int ZaehleUnerfuellbare(TKW& kw) override;

    void ZaehleKombinationen(TKWSchueler* s) override;
    bool SetzeBesteKombination(TKWSchueler* s) override;

    // Calls made, for tests that want to see the reference was used.
    int aufrufe = 0;
};

} // namespace orvik::referenz
