#pragma once

#include "domain/abitypes.h"

#include <optional>

namespace orvik {

class TCheckSchueler;
class TFachList;

// Fills block I up to Ziel courses with the highest total: every subset of
// the variable courses (of the categories Variabel) is tried in list order,
// the rest is taken from the other courses by mark; a set counts only when
// the conditions below hold.
class TBlock1Auffuellung
{
public:
    int Ziel = 22;
    FachKategorienSet Variabel;
    // one language subject of this grouping needs four counted courses; none: no such condition
    const TFachList* SprachFaecher = nullptr;
    // and at most this many compensation courses
    std::optional<int> MaxKompSprache;
    int MaxSport = 3;
    // a language begun in year 11 needs a course of half-years 3 and 4
    bool MitSprache11 = true;
    // at most four seminar courses, and only with the term paper
    bool Seminar2005 = false;
    // seminar courses only with the term paper
    bool Seminar2016 = false;

    // raises EZulassung when block I holds more than ziel courses already
    static void PruefeAnzahl(const TCheckSchueler& s, int ziel);
    // counts the best set into block I; raises EZulassung when there is none
    void Fuelle(TCheckSchueler& s) const;
};

} // namespace orvik
