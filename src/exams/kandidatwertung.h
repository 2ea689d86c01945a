#pragma once

#include "exams/pptypes.h"

#include <array>

namespace orvik {

class TPPlan;
class TPPVerbund;
class TPPPruefung;
class TPPSchueler;
class TPPLehrer;

// The value an unplaced bundle would have at (t, z, r, perm), for every
// room r, read from the occupancy without placing it: the pupil and
// teacher terms that do not depend on the room are summed once.
class TKandidatWertung
{
public:
    TKandidatWertung(const TPPVerbund& v, int t, int z, TPermutation perm);

    // Equals WertungAnAktPos of the bundle placed at (t, z, r, perm).
    qint64 Wertung(int r) const;

private:
    struct Lehrer {
        const TPPLehrer* lehrer = nullptr;
        quint32 raeumeVor = 0, raeumeNach = 0;  // rooms at the neighbouring times, others' exams
        bool eigenVor = false, eigenNach = false; // the bundle itself examines there with this teacher
    };
    struct Pruefung {
        const TPPPruefung* pruefung = nullptr;
        std::array<Lehrer, 3> lehrer{};
        int anzLehrer = 0;
    };

    const TPPlan& plan;
    int t, z, n;
    qint64 unabhaengig = 0;
    std::array<Pruefung, 3> pruefungen{};
};

} // namespace orvik
