#pragma once

#include "exams/pptypes.h"
#include "exams/praeferenzspeicher.h"

#include <array>
#include <unordered_map>
#include <vector>

namespace orvik {

class TPPVerbund;

// Best places of displaced bundles, per bundle, permutation and day, found
// while the bundle is out of the plan and its searcher is not placed. A
// searcher's own place touches no other day, so an entry holds for every
// displacement candidate of that searcher; it holds further as long as
// nothing on its day and none of the bundle's pupils changed for real
// (searches change the plan only on trial and undo it).
class TVerdraengtSpeicher
{
public:
    struct TagBestes {
        bool gefunden = false;
        qint64 wert = 0;
        TSetzungsPos pos;
    };
    struct Eintrag {
        TagBestes bestes;
        quint64 stand = 0;  // the day's change count it was found at
        bool gueltig = false;
    };
    struct ProVerbund {
        std::vector<Eintrag> eintraege;         // permutation-major, then day
        std::array<quint64, 3> schuelerStand{}; // change counts of the bundle's pupils
    };
    std::unordered_map<const TPPVerbund*, ProVerbund> verbunde;
    // kept alongside for the whole run
    TPraeferenzSpeicher praeferenzen;
};

} // namespace orvik
