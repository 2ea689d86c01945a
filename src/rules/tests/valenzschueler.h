#pragma once

#include "testschueler2005.h"

#include <iterator>
#include <random>

namespace orvik::test {

// The complete pupil (seminar subject included) with random marks from 3 to
// 15 and a second valence on the first `anzahl` (at most 30) of: history as
// politics, religion as philosophy and art as music (these two listed before
// the course's own subject), biology as chemistry,
// mathematics as computer science, politics as geography, politics as
// history and French as English (these two at increased level, so that they
// may count twice), by half-year, starting with the kind `erste` of this
// list and going round.
template <typename T>
std::unique_ptr<T> valenzSchueler(std::mt19937& rng, int anzahl, int erste = 0)
{
    auto s = kompletterSchueler<T>({}, true);
    zufallsNoten(*s, rng, 3);
    struct Zweite {
        const char* fach;
        const char* als;
        FachKategorien kategorie;
        const char* feld;
        bool eNiveau;
        bool vorn;
    };
    const Zweite zweite[] = {
        {"GE", "PW", fkPolitik, "B", false, false},    {"RE", "PL", fkPhilosophie, "B", false, true},
        {"BI", "CH", fkChemie, "C", false, false},     {"KU", "MU", fkMusik, "A", false, true},
        {"MA", "IF", fkInformatik, "C", false, false}, {"PW", "EK", fkErdkunde, "B", false, false},
        {"PW", "GE", fkGeschichte, "B", true, false},  {"FR", "EN", fkEnglisch, "A", true, false}};
    int n = 0;
    for (int i = 0; i < int(std::size(zweite)); ++i)
        for (const Zweite& z = zweite[(i + erste) % std::size(zweite)]; TCheckKurs* k : s->AlleKurse())
            if (n < anzahl && k->fach == QLatin1String(z.fach) && k->valenzen.Count() == 1) {
                TValenz* v = addValenz(k, QString::fromLatin1(z.als), z.kategorie, QString::fromLatin1(z.feld));
                if (z.vorn) {
                    k->valenzen.Remove(v);
                    k->valenzen.Insert(0, v);
                    k->v = v;
                }
                if (z.eNiveau) {
                    k->typ = ktENiv;
                    k->FStunden = 4;
                }
                ++n;
            }
    return s;
}

} // namespace orvik::test
