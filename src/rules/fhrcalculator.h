#pragma once

#include "rules/fhrchecker.h"

#include <cstdint>
#include <vector>

namespace orvik {

// Finds a pupil's best selection of courses for the Fachhochschulreife at a
// day school, or evaluates a selection made by hand.
//
// The search visits the selections in the order of an exhaustive walk over
// the courses of `Semester` in list order and keeps the first of equally
// good ones, but leaves out what cannot change the outcome: it stops at the
// target number of courses, drops a branch whose remaining candidates
// cannot reach it, and, once a selection has passed, drops a branch whose
// points plus the best marks still addable cannot beat it strictly.
class TFHRCalculator
{
public:
    explicit TFHRCalculator(const TFHRKursListe& AKurse);
    virtual ~TFHRCalculator() = default;
    TFHRCalculator(const TFHRCalculator&) = delete;
    TFHRCalculator& operator=(const TFHRCalculator&) = delete;

    TFHRErgebnis Ergebnis;       // the working result
    TFHRErgebnis BestesErgebnis; // the best found, kept between calls
    SemesterSet Semester;        // only courses of these half-years are added

    // true: search within Semester from a selection without counted courses;
    // false: evaluate the selection of Ergebnis as it stands, with every text.
    // Afterwards Ergebnis holds the better of itself and BestesErgebnis.
    virtual void Execute(bool AFaecherBelegen);

    // search steps since construction (for measurements)
    std::int64_t Knoten() const { return FKnoten; }

protected:
    // one step: AAnzahl courses counted so far, candidates from list position AStart
    virtual void Suche(int AAnzahl, int AStart);
    // marks what every selection of Semester holds
    virtual void BelegeFesteKurse();

    virtual const TFHRChecker& Checker() const;
    // courses a selection counts: single-weight ones at day schools
    virtual int Zielanzahl() const { return Checker().GetAnzahlEinfachVorgabe(); }
    // what a course adds to the total when counted (weighted)
    virtual int Beitrag(const TFHRKurs& k) const;
    // the points of the counted courses into Ergebnis
    virtual void Punkte();
    // after a search: Ergebnis describes the best selection found
    void Abschliessen();
    // the uncounted courses of Semester in list order, with the bound tables
    void KandidatenSammeln();

private:
    void SucheAb(int anzahl, std::size_t j, int punkte);
    // the sum of the n largest contributions among candidates j ..
    int Schranke(std::size_t j, int n) const;

    std::vector<TFHRKurs*> FKandidaten;
    std::vector<int> FKandidatPos;
    std::vector<std::vector<int>> FRestBeitraege; // per j: contributions of j .., largest first
    std::int64_t FKnoten = 0;
};

// The evening grammar school: eight courses of any kind, weights 3 for exam
// subjects 1 and 2 and 2 for the others, no courses fixed in advance.
class TFHRCalculatorAbendgymnasium : public TFHRCalculator
{
public:
    using TFHRCalculator::TFHRCalculator;
    void Execute(bool AFaecherBelegen) override;

protected:
    // the search itself is the day schools' with this target and these weights
    const TFHRChecker& Checker() const override;
    int Zielanzahl() const override { return 8; }
    int Beitrag(const TFHRKurs& k) const override;
    void Punkte() override;
};

} // namespace orvik
