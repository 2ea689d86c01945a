#pragma once

#include "exams/pptypes.h"

#include <unordered_map>
#include <vector>

namespace orvik {

class TPPlan;
class TPPPruefung;

// The weighted preferences of plan, pupil and teachers of an exam summed
// per cell, found when first asked for a day and time; valid while the
// preferences and weights stay as they are (one placement run).
class TPraeferenzSpeicher
{
public:
    // The sums for rooms 1 .. plan.genutzteraeume at (t, z), index r-1.
    const qint64* Zeile(const TPPlan& plan, const TPPPruefung* e, int t, int z);

private:
    struct ProPruefung {
        std::vector<qint64> summen;   // per cell
        std::vector<bool> bereit;     // per (t, z)
    };
    std::unordered_map<const TPPPruefung*, ProPruefung> pruefungen;
};

} // namespace orvik
