/*
 * Searches depth-first, with bounds, for the best selection of courses that meets the checker's
 * conditions. Execute marks the fixed courses, tests them and starts Suche, which collects the
 * candidates and hands over to SucheAb; Abschliessen then copies the best result back. Ergebnis is
 * the working state, changed in place through the Einbringung marks, while BestesErgebnis holds
 * the best so far. The evening variant exchanges checker, weights and target but shares the
 * search.
 */
#include "rules/fhrcalculator.h"

#include <algorithm>
#include <functional>

namespace orvik {

using namespace fhr;

TFHRCalculator::TFHRCalculator(const TFHRKursListe& AKurse) { Ergebnis.Kurse.Assign(&AKurse); }

const TFHRChecker& TFHRCalculator::Checker() const
{
    static const TFHRChecker checker;
    return checker;
}

// Must weight a course as Punkte does, because the search compares sums of Beitrag with the
// GesamtLeistung of a stored result: a P1 course with 10 points adds 20, a P3 course 10.
int TFHRCalculator::Beitrag(const TFHRKurs& k) const
{
    if (!AlleTypen.contains(k.Typ))
        return 0;
    if (P12.contains(k.Kennung))
        return 2 * k.Leistung;
    return Einfach.contains(k.Kennung) ? k.Leistung : 0;
}

void TFHRCalculator::Punkte()
{
    Ergebnis.LeistungZweifach = 2 * Ergebnis.Kurse.SummeLeistung(AlleTypen, P12, Gezaehlt);
    Ergebnis.LeistungEinfach = Ergebnis.Kurse.SummeLeistung(AlleTypen, Einfach, Gezaehlt);
}

void TFHRCalculator::BelegeFesteKurse()
{
    for (const auto& k : Ergebnis.Kurse)
        if (Semester.contains(k->Sem)
            && (P12.contains(k->Kennung) || k->Kategorie == fkDeutsch || k->Kategorie == fkMathematik))
            k->Einbringung = ebGesamt;
}

void TFHRCalculator::KandidatenSammeln()
{
    FKandidaten.clear();
    FKandidatPos.clear();
    for (int i = 0; i < Ergebnis.Kurse.Count(); ++i) {
        TFHRKurs* k = Ergebnis.Kurse[i];
        if (k->Einbringung == ebKeine && Semester.contains(k->Sem)) {
            FKandidaten.push_back(k);
            FKandidatPos.push_back(i);
        }
    }
    // One row more than there are candidates, so that Schranke called for the position after the
    // last one reads an empty row and yields 0.
    FRestBeitraege.assign(FKandidaten.size() + 1, {});
    for (std::size_t j = 0; j < FKandidaten.size(); ++j) {
        auto& rest = FRestBeitraege[j];
        for (std::size_t m = j; m < FKandidaten.size(); ++m)
            rest.push_back(Beitrag(*FKandidaten[m]));
        std::sort(rest.begin(), rest.end(), std::greater<int>());
    }
}

// An upper bound that ignores the conditions: contributions 13, 11 and 7 with n = 2 give 24.
int TFHRCalculator::Schranke(std::size_t j, int n) const
{
    const auto& rest = FRestBeitraege[j];
    int summe = 0;
    for (int m = 0; m < n && m < int(rest.size()); ++m)
        summe += rest[std::size_t(m)];
    return summe;
}

void TFHRCalculator::Abschliessen()
{
    if (BestesErgebnis.Status != fhrUnbekannt) {
        Ergebnis.Assign(BestesErgebnis);
        return;
    }
    // nothing passed and nothing to keep: the working result holds no selection
    Ergebnis.Reset();
    Ergebnis.Status = fhrNichtBestanden;
}

void TFHRCalculator::Execute(bool AFaecherBelegen)
{
    if (!AFaecherBelegen) {
        BestesErgebnis.Kurse.Assign(&Ergebnis.Kurse);
        Punkte();
        Ergebnis.Fehler.clear();
        Ergebnis.Status = Checker().Check(Ergebnis, false) ? fhrBestanden : fhrNichtBestanden;
        if (BestesErgebnis.IstBesserAls(Ergebnis))
            Ergebnis.Assign(BestesErgebnis);
        return;
    }
    Ergebnis.Reset();
    Ergebnis.Status = fhrNichtBestanden;
    BelegeFesteKurse();
    Ergebnis.LeistungZweifach = 2 * Ergebnis.Kurse.SummeLeistung(AlleTypen, P12, Gezaehlt);
    const bool statisch = Checker().CheckStatic(Ergebnis, true);
    if (Ergebnis.IstBesserAls(BestesErgebnis))
        BestesErgebnis.Assign(Ergebnis);
    // The P1, P2, German and mathematics courses of Semester are marked by now, so no candidate
    // could mend a failed static check. The search starts from the single-weight courses among
    // them: two in German as P3 and two in mathematics as P4 leave 7 of 11 to find.
    if (statisch)
        Suche(Ergebnis.Kurse.Anzahl(AlleTypen, Einfach, Gezaehlt, 0, 15), 0);
    Abschliessen();
}

void TFHRCalculator::Suche(int AAnzahl, int AStart)
{
    KandidatenSammeln();
    // FKandidatPos ascends, so this turns a list position into the index of the first candidate at
    // or after it.
    const auto ab = std::lower_bound(FKandidatPos.begin(), FKandidatPos.end(), AStart) - FKandidatPos.begin();
    int punkte = 0;
    for (const auto& k : Ergebnis.Kurse)
        if (k->Einbringung == ebGesamt)
            punkte += Beitrag(*k);
    SucheAb(AAnzahl, std::size_t(ab), punkte);
}

// anzahl counted courses, candidates from j on, punkte the total so far
void TFHRCalculator::SucheAb(int anzahl, std::size_t j, int punkte)
{
    ++FKnoten;
    const int ziel = Zielanzahl();
    if (anzahl == ziel) {
        Punkte();
        if (Checker().CheckVariable(Ergebnis, true)) {
            Ergebnis.Status = fhrBestanden;
            if (Ergebnis.IstBesserAls(BestesErgebnis))
                BestesErgebnis.Assign(Ergebnis);
        }
        return;
    }
    const int fehlend = ziel - anzahl;
    // fehlend is negative when the fixed courses alone exceed the target.
    if (fehlend < 0 || int(FKandidaten.size() - j) < fehlend)
        return;
    // With 200 points so far, at most 50 to come and a best of 250 the branch is dropped, since a
    // tie must not replace the earlier find.
    if (BestesErgebnis.Status == fhrBestanden && punkte + Schranke(j, fehlend) <= BestesErgebnis.GesamtLeistung())
        return;
    for (std::size_t m = j; m < FKandidaten.size(); ++m) {
        if (int(FKandidaten.size() - m) < fehlend)
            break;
        TFHRKurs* k = FKandidaten[m];
        // The mark sits on the course inside Ergebnis, where Punkte and CheckVariable see it; it
        // must be taken back before the next candidate is tried.
        k->Einbringung = ebGesamt;
        SucheAb(anzahl + 1, m + 1, punkte + Beitrag(*k));
        k->Einbringung = ebKeine;
        // The bound cannot rise as m grows, so the loop can end here instead of going on to the
        // next candidate.
        if (BestesErgebnis.Status == fhrBestanden
            && punkte + Schranke(m + 1, fehlend) <= BestesErgebnis.GesamtLeistung())
            break;
    }
}

// ---- evening grammar school

const TFHRChecker& TFHRCalculatorAbendgymnasium::Checker() const
{
    static const TFHRCheckerAbendgymnasium checker;
    return checker;
}

int TFHRCalculatorAbendgymnasium::Beitrag(const TFHRKurs& k) const
{
    if (!AlleTypen.contains(k.Typ))
        return 0;
    if (P12.contains(k.Kennung))
        return 3 * k.Leistung;
    return Einfach.contains(k.Kennung) ? 2 * k.Leistung : 0;
}

void TFHRCalculatorAbendgymnasium::Punkte()
{
    Ergebnis.LeistungEinfach = 2 * Ergebnis.Kurse.SummeLeistung(AlleTypen, Einfach, Gezaehlt);
    Ergebnis.LeistungZweifach = 3 * Ergebnis.Kurse.SummeLeistung(AlleTypen, P12, Gezaehlt);
}

void TFHRCalculatorAbendgymnasium::Execute(bool AFaecherBelegen)
{
    if (!AFaecherBelegen) {
        TFHRCalculator::Execute(false);
        return;
    }
    Ergebnis.Reset();
    Ergebnis.Status = fhrNichtBestanden;
    // No course is marked yet, and the target of 8 includes P1 and P2. CheckStatic is not needed
    // first because the evening CheckVariable repeats its conditions, with 45 points in place of
    // 40.
    Suche(0, 0);
    Abschliessen();
}

} // namespace orvik
