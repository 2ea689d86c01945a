#pragma once

#include "rules/schuelervogo2002.h"

#include <memory>
#include <ostream>
#include <random>

// readable QStrings in test failures
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace orvik::test {

// Appends a course with one valence (the course's own subject) to the pupil.
TCheckKurs* addKurs(TCheckSchueler& s, const QString& fach, FachKategorien kat, const QString& feld, int sem,
                    int note, int stunden, bool lk = false, KursTypen typ = ktGK);
// Adds a second valence to a course: it may count as another subject.
TValenz* addValenz(TCheckKurs* k, const QString& fach, FachKategorien kat, const QString& feld,
                   Verwendungen verwend = vwPolyvalent);
void setzePF(TCheckSchueler& s, PKennungen pk, const QString& fach, FachKategorien kat, const QString& feld);
void setzeSprache(TFremdsprache* fs, const QString& fach, FachKategorien kat, int von, int bis, SprachTypen typ);

struct Optionen
{
    int note = 10;           // mark of every course
    bool themen = false;     // art courses of half-years 3 and 4 share a theme with a third art course
    bool polyvalent = false; // physics and politics courses may count as another subject
    bool vieleSprachen = false; // also Latin (year 9) and Spanish (year 11): many language subsets
};

// A complete pupil of regulation 2002 at a grammar school: advanced courses
// mathematics and English, exam subjects history and biology, 40 courses.
std::unique_ptr<TSchuelerVOGO2002> kompletterSchueler2002(const Optionen& o = {});
void fuelleKomplett2002(TSchuelerVOGO2002& s, const Optionen& o = {});

// The same pupil with random marks, themes and polyvalent courses.
std::unique_ptr<TSchuelerVOGO2002> zufallsSchueler2002(std::mt19937& rng, bool vieleSprachen = false);

// A grammar-school pupil in the E-phase of year 11 with religious education,
// English from year 5 and French from year 7.
void ephGrunddaten(TCheckSchueler& s);

// A pupil of regulation 2002 with the courses of the introductory phase.
std::unique_ptr<TSchuelerVOGO2002> ephSchueler2002(int note = 9);

} // namespace orvik::test
