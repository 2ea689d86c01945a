#pragma once

#include "testschueler.h"

#include "rules/schuelervogo2005.h"

namespace orvik::test {

// A complete pupil of regulation 2005 and later at a grammar school, focus
// on languages: P1 English, P2 German, P3 history (increased level), P4
// mathematics, P5 biology; French, art, politics, religion, sport; with
// seminar a seminar subject in every half-year (regulation 2007 on).
void fuelleKomplett2005(TSchuelerVOGO2005& s, const Optionen& o = {}, bool seminar = false);

template <typename T>
std::unique_ptr<T> kompletterSchueler(const Optionen& o = {}, bool seminar = false)
{
    auto s = std::make_unique<T>(QStringLiteral("2005"));
    fuelleKomplett2005(*s, o, seminar);
    return s;
}

// random marks from `von` to 15 for every course, written exam and the oral P5
inline void zufallsNoten(TSchuelerVOGO2005& s, std::mt19937& rng, int von)
{
    std::uniform_int_distribution<int> note(von, 15);
    for (TCheckKurs* k : s.AlleKurse())
        k->vnote = note(rng);
    for (int i = 0; i < 4; ++i)
        s.PF(i)->klausur = note(rng);
    s.PF(4)->mdl = note(rng);
}

// The same pupil with random marks and polyvalent courses.
template <typename T>
std::unique_ptr<T> zufallsSchueler(std::mt19937& rng, bool seminar)
{
    Optionen o;
    o.polyvalent = true;
    auto s = kompletterSchueler<T>(o, seminar);
    zufallsNoten(*s, rng, 5);
    return s;
}

// The courses of the introductory phase of the same pupil.
void fuelleEPh2005(TSchuelerVOGO2005& s, int note = 3);

} // namespace orvik::test
