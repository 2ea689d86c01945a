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
// A second valence: the course of subject `fach` may count as `als`.
struct TZweiteValenz {
    const char* fach;
    const char* als;
    FachKategorien kategorie;
    const char* feld;
    bool eNiveau; // the course is raised to the increased level (it may count twice)
    bool vorn;    // listed before the course's own subject
};

// gives the first `anzahl` courses of the kinds, by half-year, a second
// valence, starting with the kind `erste` and going round
template <typename T, std::size_t N>
void zweiteValenzen(T& s, const TZweiteValenz (&arten)[N], int anzahl, int erste)
{
    int n = 0;
    for (std::size_t i = 0; i < N; ++i)
        for (const TZweiteValenz& z = arten[(i + std::size_t(erste)) % N]; TCheckKurs* k : s.AlleKurse())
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
}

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
    static const TZweiteValenz zweite[] = {
        {"GE", "PW", fkPolitik, "B", false, false},    {"RE", "PL", fkPhilosophie, "B", false, true},
        {"BI", "CH", fkChemie, "C", false, false},     {"KU", "MU", fkMusik, "A", false, true},
        {"MA", "IF", fkInformatik, "C", false, false}, {"PW", "EK", fkErdkunde, "B", false, false},
        {"PW", "GE", fkGeschichte, "B", true, false},  {"FR", "EN", fkEnglisch, "A", true, false}};
    zweiteValenzen(*s, zweite, anzahl, erste);
    return s;
}

// The same pupil whose second valences lie on courses outside the exam
// subjects (at most 22): French as Latin (the further language then is
// taken throughout only when all four count alike), sport as art listed
// first (a half-year without sport), religion as philosophy, politics as
// geography (politics in two half-years only), art as music and the
// seminar subject as politics (a seminar half-year missing). Most
// combinations fail the obligations; the first ones too when sport comes
// early.
template <typename T>
std::unique_ptr<T> aussenValenzSchueler(std::mt19937& rng, int anzahl, int erste = 0)
{
    auto s = kompletterSchueler<T>({}, true);
    zufallsNoten(*s, rng, 3);
    static const TZweiteValenz aussen[] = {
        {"FR", "LA", fkLatein, "A", false, false},    {"SP", "KU", fkKunst, "A", false, true},
        {"RE", "PL", fkPhilosophie, "B", false, false}, {"PW", "EK", fkErdkunde, "B", false, false},
        {"KU", "MU", fkMusik, "A", false, false},     {"SF", "PW", fkPolitik, "B", false, false}};
    zweiteValenzen(*s, aussen, anzahl, erste);
    return s;
}

} // namespace orvik::test
