/*
 * Tries course selections by plain backtracking and keeps the best result. Unless FAbend is set,
 * Execute first marks the compulsory courses and searches on only if the static check passes; the
 * recursive Suche then adds courses. Both work on one shared Ergebnis: Einbringung is set on the
 * way down and taken back on the way up, while better states go to BestesErgebnis. Semester has to
 * be filled before Execute, since courses outside it are not picked. SeededFHRSchueler builds
 * random pupils as input.
 */
#pragma once

// The selection search of the Fachhochschulreife written out step by step
// as it is specified (every subset of the candidates in list order, also
// past the target size): the reference the pruned search must equal.

#include "rules/fhrchecker.h"

#include <cstdint>
#include <random>

namespace orvik::testing {

class FHRLiteral
{
public:
    FHRLiteral(const TFHRKursListe& kurse, bool abend) : FAbend(abend) { Ergebnis.Kurse.Assign(&kurse); }

    TFHRErgebnis Ergebnis;
    TFHRErgebnis BestesErgebnis;
    SemesterSet Semester;
    // Counts the calls of Suche, the first one included. Execute resets neither this nor
    // BestesErgebnis, so a second run adds to the count and competes with the earlier best.
    std::int64_t Knoten = 0;

    void Execute()
    {
        using namespace fhr;
        Ergebnis.Reset();
        Ergebnis.Status = fhrNichtBestanden;
        if (FAbend) {
            Suche(0, 0);
        } else {
            for (const auto& k : Ergebnis.Kurse)
                if (Semester.contains(k->Sem)
                    && (P12.contains(k->Kennung) || k->Kategorie == fkDeutsch || k->Kategorie == fkMathematik))
                    k->Einbringung = ebGesamt;
            // Suche does not recompute this sum: P12 courses inside Semester are marked already,
            // and those outside it are skipped there.
            Ergebnis.LeistungZweifach = 2 * Ergebnis.Kurse.SummeLeistung(AlleTypen, P12, Gezaehlt);
            if (checker().CheckStatic(Ergebnis, true)) {
                if (Ergebnis.IstBesserAls(BestesErgebnis))
                    BestesErgebnis.Assign(Ergebnis);
                Suche(Ergebnis.Kurse.Anzahl(AlleTypen, Einfach, Gezaehlt, 0, 15), 0);
            } else if (Ergebnis.IstBesserAls(BestesErgebnis)) {
                BestesErgebnis.Assign(Ergebnis);
            }
        }
        if (BestesErgebnis.IstBesserAls(Ergebnis))
            Ergebnis.Assign(BestesErgebnis);
    }

private:
    const TFHRChecker& checker() const { return FAbend ? FCheckerAbend : FChecker; }

    void Suche(int anzahl, int start)
    {
        using namespace fhr;
        ++Knoten;
        // Equality, not "at least": when a selection of the target size fails the check, the loop
        // below goes on adding courses, and those larger selections are walked through unchecked.
        if (anzahl == (FAbend ? 8 : 11)) {
            if (FAbend) {
                Ergebnis.LeistungEinfach = 2 * Ergebnis.Kurse.SummeLeistung(AlleTypen, Einfach, Gezaehlt);
                Ergebnis.LeistungZweifach = 3 * Ergebnis.Kurse.SummeLeistung(AlleTypen, P12, Gezaehlt);
            } else {
                Ergebnis.LeistungEinfach = Ergebnis.Kurse.SummeLeistung(AlleTypen, Einfach, Gezaehlt);
            }
            if (checker().CheckVariable(Ergebnis, true)) {
                Ergebnis.Status = fhrBestanden;
                if (Ergebnis.IstBesserAls(BestesErgebnis))
                    BestesErgebnis.Assign(Ergebnis);
                return;
            }
        }
        // Going on at i + 1 visits a subset once, in list order: without an early return, free
        // courses 0, 1, 2 give 0, 01, 012, 02, 1, 12, 2.
        for (int i = start; i < Ergebnis.Kurse.Count(); ++i) {
            TFHRKurs* k = Ergebnis.Kurse[i];
            if (k->Einbringung != ebKeine || !Semester.contains(k->Sem))
                continue;
            k->Einbringung = ebGesamt;
            Suche(anzahl + 1, i + 1);
            k->Einbringung = ebKeine;
        }
    }

    bool FAbend;
    TFHRChecker FChecker;
    TFHRCheckerAbendgymnasium FCheckerAbend;
};

// A seeded pupil: subjects over the four half-years with exam codes, types
// and marks, about `faecher` subjects per half-year.
inline void SeededFHRSchueler(TFHRKursListe& l, std::mt19937& rng, int faecher)
{
    struct Fach {
        FachKategorien kat;
        const char* feld;
    };
    static const Fach pool[] = {{fkDeutsch, "A"},  {fkMathematik, "C"}, {fkEnglisch, "A"}, {fkFranzoesisch, "A"},
                                {fkPhysik, "C"},   {fkBiologie, "C"},   {fkChemie, "C"},   {fkGeschichte, "B"},
                                {fkPolitik, "B"},  {fkErdkunde, "B"},   {fkKunst, "A"},    {fkMusik, "A"},
                                {fkSport, ""},     {fkEvReligion, "B"}, {fkInformatik, "C"}};
    std::vector<int> idx(std::size(pool));
    for (std::size_t i = 0; i < idx.size(); ++i)
        idx[i] = int(i);
    std::shuffle(idx.begin() + 2, idx.end(), rng);
    const int n = std::clamp(faecher, 3, int(idx.size()));
    // With (f + 2) % 5 the subjects 0 to 4 get P3, P4, P5, P1, P2, so a pupil with three subjects
    // has neither P1 nor P2.
    const PKennungen pks[] = {pkP1, pkP2, pkP3, pkP4, pkP5};
    std::uniform_int_distribution<int> note(0, 15);
    std::uniform_int_distribution<int> gut(4, 15);
    std::bernoulli_distribution selten(0.15);
    int id = 1;
    for (int f = 0; f < n; ++f) {
        const Fach& fach = pool[idx[std::size_t(f)]];
        // the exam subjects among the first five, in shuffled order
        const PKennungen kennung = f < 5 ? pks[(f + 2) % 5] : pkOhne;
        const KursTypen typ = kennung == pkP1 || kennung == pkP2 ? ktENiv : (selten(rng) ? ktGNiv2 : ktGNiv3);
        for (int sem = 1; sem <= 4; ++sem) {
            if (selten(rng))
                continue;
            auto k = std::make_unique<TFHRKurs>();
            k->Kennung = kennung;
            // The draw stands before the test of kennung and so uses up a random number for exam
            // subjects too; swapping the operands would change the pupils a seed produces.
            k->Typ = std::bernoulli_distribution(0.3)(rng) && kennung == pkOhne ? ktGNiv2 : typ;
            k->Sem = sem;
            k->Id = id;
            k->Leistung = selten(rng) ? note(rng) : gut(rng);
            k->Kategorie = fach.kat;
            k->Aufgabenfeld = QString::fromLatin1(fach.feld);
            l.Add(std::move(k));
        }
        ++id;
    }
}

} // namespace orvik::testing
