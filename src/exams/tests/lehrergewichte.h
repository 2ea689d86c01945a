#pragma once

#include "exams/pplan.h"

#include <vector>

namespace orvik {

// Teacher weights other than the standard ones: room changes and full days
// rewarded, runs of other lengths.
struct LehrerGewichte {
    qint32 raumWechsel, mehrAmTag, anzHintereinander, hintereinander, mehrHintereinander;

    void setzeIn(TPPlan& plan) const
    {
        plan.Wertung_LehrerRaumWechsel = raumWechsel;
        plan.Wertung_LehrerMehrPruefungenAmTag = mehrAmTag;
        plan.Wertung_LehrerAnzPruefungenHintereinander = anzHintereinander;
        plan.Wertung_LehrerPruefungenHintereinander = hintereinander;
        plan.Wertung_LehrerMehrPruefungenHintereinander = mehrHintereinander;
    }
};

inline std::vector<LehrerGewichte> AndereLehrerGewichte()
{
    return {{100, 200, 0, 50, 300}, {30, -500, 1, -50, 400}, {-100, 0, 5, 120, -300}};
}

} // namespace orvik
