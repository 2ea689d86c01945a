#pragma once

#include "planner/kwbasics.h"

#include <vector>

namespace orvik {

class TKW;

// The bars of the working set's courses and the courses of its pupils'
// optimisation choices at one moment: what has changed since, and the way
// back to it.
class TKWPlanStand {
public:
    static TKWPlanStand Erfassen(const TKW& kw);

    struct Aenderungen {
        int bisherGesetzt = 0; // choices that had a course
        int geaendert = 0;     // of those, choices whose course is another or none now
        int ohneKurs = 0;      // of those, choices without course now
        int neu = 0;           // choices without course then that have one now
        int kurse = 0;         // courses on other bars now
    };
    Aenderungen Vergleiche(const TKW& kw) const;

    // Puts the recorded bars and courses back. False, with nothing changed,
    // when a course, bar, pupil or choice of the record is gone.
    bool Wiederherstellen(TKW& kw) const;
    bool leer() const { return m_kurse.empty() && m_wahlen.empty(); }

private:
    struct Kurs {
        TKWKurs* kurs;
        TKWLeisten leisten;
    };
    struct Wahl {
        TKWSchueler* schueler;
        TKWKursWahl* wahl;
        TKWKurs* kurs;
    };
    bool Vorhanden(const TKW& kw) const;
    std::vector<Kurs> m_kurse;
    std::vector<Wahl> m_wahlen;
};

} // namespace orvik
