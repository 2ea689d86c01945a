#pragma once

#include "testschueler2005.h"

#include <random>

namespace orvik::test {

// The complete pupil (seminar subject included) with random marks from 3 to
// 15 and a second valence on the first `anzahl` (at most 22) of: history as
// politics, religion as philosophy, biology as chemistry, art as music,
// mathematics as computer science, politics as geography, by half-year.
template <typename T>
std::unique_ptr<T> valenzSchueler(std::mt19937& rng, int anzahl)
{
    auto s = kompletterSchueler<T>({}, true);
    zufallsNoten(*s, rng, 3);
    struct Zweite {
        const char* fach;
        const char* als;
        FachKategorien kategorie;
        const char* feld;
    };
    const Zweite zweite[] = {{"GE", "PW", fkPolitik, "B"},      {"RE", "PL", fkPhilosophie, "B"},
                             {"BI", "CH", fkChemie, "C"},       {"KU", "MU", fkMusik, "A"},
                             {"MA", "IF", fkInformatik, "C"},   {"PW", "EK", fkErdkunde, "B"}};
    int n = 0;
    for (const Zweite& z : zweite)
        for (TCheckKurs* k : s->AlleKurse())
            if (n < anzahl && k->fach == QLatin1String(z.fach) && k->valenzen.Count() == 1) {
                addValenz(k, QString::fromLatin1(z.als), z.kategorie, QString::fromLatin1(z.feld));
                ++n;
            }
    return s;
}

} // namespace orvik::test
