#pragma once

#include "exams/pptypes.h"

#include <array>

namespace orvik {

class TPPlan;
class TPPVerbund;
class TPPPruefung;
class TPPSchueler;
class TPPLehrer;
class TPraeferenzSpeicher;

// The collision test and the value of an unplaced bundle at (t, z, r, perm)
// for every room r, read from the occupancy without placing it: what does
// not depend on the room (pupils and teachers busy, their time terms) is
// found once.
class TKandidatWertung
{
public:
    // praeferenzen: the run's summed preferences, or nullptr
    TKandidatWertung(const TPPVerbund& v, int t, int z, TPermutation perm,
                     TPraeferenzSpeicher* praeferenzen = nullptr);

    // A pupil or teacher of the bundle is busy at one of its times: every room collides.
    bool Beschaeftigt() const { return beschaeftigt; }
    // Equals KollisionAnPos of the bundle at (t, z, r, perm).
    bool Kollision(int r);
    // Equals WertungAnAktPos of the bundle placed at (t, z, r, perm).
    qint64 Wertung(int r);
    // The rooms 1 .. gr without collision in ascending order and their
    // values; returns their number.
    int FreieRaeume(int gr, std::array<quint8, RaumMax>& raeume, std::array<qint64, RaumMax>& werte);

private:
    // filled by the constructor for the exams and teachers there are
    struct Lehrer {
        const TPPLehrer* lehrer;
    };
    struct Pruefung {
        const TPPPruefung* pruefung;
        std::array<Lehrer, 3> lehrer;
        int anzLehrer;
        const qint64* praeferenz;  // summed preferences at (t, z+i) per room
    };

    // A teacher busy at a neighbouring time, first room f there: the room
    // change is charged for room r when f != r, or with the bundle's own
    // exam there (in room r) when f < r.
    struct Wechsel {
        int f;
        bool eigen;
    };

    void bereite();
    void holeZeilen();
    void merkeWechsel(quint32 raeume, bool eigen);
    qint64 raumWechsel(int r) const;

    const TPPVerbund& verbund;
    TPraeferenzSpeicher* praeferenzen;
    const TPPlan& plan;
    int t, z, n;
    bool beschaeftigt = false;
    bool bereitet = false;
    bool zeilenGeholt = false;
    quint32 gesperrt = 0;  // rooms blocked for one of the exams, with praeferenzen
    qint64 unabhaengig = 0;
    std::array<Pruefung, 3> pruefungen;
    std::array<Wechsel, 18> wechsel;  // two sides of up to three teachers of three exams
    int anzWechsel = 0;
};

} // namespace orvik
