#pragma once

#include "domain/abitypes.h"

#include <array>
#include <initializer_list>

namespace orvik {

class TCheckKurs;
class TCheckSchueler;
class TKursListe;

// Course search of the obligations: one course per required half-year out
// of a pool (one subject, or several subjects pooled), not yet marked
// `Benutzt`; a course with mark 0 covers its half-year but then requires
// another course in the following half-year. Keeps, over all pools, the
// choice with the fewest courses not already `ohnehinBelegt` (the first
// found on ties). Works without allocation.
class TBelegungsSuche
{
public:
    // kompLimit 1000: no limit on competence courses
    TBelegungsSuche(std::initializer_list<int> halbjahre, int kompLimit = 1000, bool nurLK = false);

    void NeuerPool() { m_anzPool = 0; }
    void AddPool(const TKursListe& kl);
    void SuchePool();
    // NeuerPool, AddPool, SuchePool for one subject
    void SucheFach(const TKursListe& kl);

    bool Gefunden() const { return m_bestKosten >= 0; }
    void SetzeBenutzt(bool wert) const;
    int AnzGewaehlt() const { return m_anzBest; }
    TCheckKurs* Gewaehlt(int i) const { return m_best[static_cast<std::size_t>(i)]; }

private:
    void dfs(int i);
    bool gedeckt() const;

    static constexpr int MaxPool = 256;
    static constexpr int MaxWahl = 16;
    std::array<int, 6> m_bedarf{};
    int m_kompLimit;
    bool m_nurLK;
    std::array<TCheckKurs*, MaxPool> m_pool; // read up to m_anzPool only
    int m_anzPool = 0;
    std::array<TCheckKurs*, MaxWahl> m_wahl{};
    int m_anzWahl = 0;
    int m_komp = 0;
    int m_poly = 0;
    int m_gewichtErster = 0;
    int m_kosten = 0;
    std::array<TCheckKurs*, MaxWahl> m_best{};
    int m_anzBest = 0;
    int m_bestKosten = -1;
};

// Counting search: N courses of one candidate subject that are not yet
// counted and may still be counted in the block set of their half-year;
// keeps the choice with the highest sum of marks (the first found on ties).
class TEinbringSuche
{
public:
    // halbjahre: one required half-year per course, or empty for any
    TEinbringSuche(const TCheckSchueler& schueler, int anzahl, std::initializer_list<int> halbjahre,
                   AbiBloeckeSet bloecke13, AbiBloeckeSet bloecke4, int kompLimit = 1000, bool nurLK = false);

    void SucheFach(const TKursListe& kl);
    bool Gefunden() const { return m_bestSumme >= 0; }
    // counts the chosen courses (SetzeEingebrachtNachSemester)
    void Einbringen() const;
    int AnzGewaehlt() const { return m_anzahl; }
    TCheckKurs* Gewaehlt(int i) const { return m_best[static_cast<std::size_t>(i)]; }
    int Summe() const { return m_bestSumme; }

private:
    void dfs(int i);

    static constexpr int MaxPool = 64;
    static constexpr int MaxWahl = 8;
    const TCheckSchueler& m_schueler;
    int m_anzahl;
    std::array<int, 5> m_bedarf{};
    bool m_beliebig;
    AbiBloeckeSet m_bloecke13;
    AbiBloeckeSet m_bloecke4;
    int m_kompLimit;
    bool m_nurLK;
    bool m_sprache11 = false;
    std::array<TCheckKurs*, MaxPool> m_pool; // read up to m_anzPool only
    int m_anzPool = 0;
    std::array<TCheckKurs*, MaxWahl> m_wahl{};
    int m_anzWahl = 0;
    int m_komp = 0;
    int m_summe = 0;
    std::array<TCheckKurs*, MaxWahl> m_best{};
    int m_bestSumme = -1;
};

} // namespace orvik
