#pragma once

#include "domain/abitypes.h"

#include <array>
#include <initializer_list>

namespace orvik {

class TCheckKurs;
class TCheckSchueler;
class TKursListe;

// Counting search from regulation 2005 on: N courses of one subject that
// are not yet counted, have a mark and may be counted in the block set of
// their half-year; one course per required half-year (entries 0 require
// nothing). Over all subjects searched it keeps the choice with the fewest
// courses, then the highest sum of marks (the first found on ties). Works
// without allocation and leaves the counters untouched.
class TEinbringSuche2005
{
public:
    // neueSprache: a language begun in the E-phase needs courses in
    // half-years 3 and 4 (4 only when ohneSem4 is false)
    TEinbringSuche2005(const TCheckSchueler& schueler, std::initializer_list<int> halbjahre, AbiBloeckeSet bloecke13,
                       AbiBloeckeSet bloecke4, bool nurLK = false, bool neueSprache = false, bool ohneSem4 = false);

    void SucheFach(const TKursListe& kl);
    bool Gefunden() const { return m_anzBest > 0; }
    int Summe() const { return Gefunden() ? m_bestSumme : 0; }
    int AnzGewaehlt() const { return m_anzBest; }
    TCheckKurs* Gewaehlt(int i) const { return m_best[static_cast<std::size_t>(i)]; }
    // counts the chosen courses with the block set of their half-year
    void Einbringen() const;
    // category of the first chosen course
    FachKategorien ErsteKategorie() const;

private:
    void dfs(int i);

    static constexpr int MaxPool = 64;
    static constexpr int MaxWahl = 8;
    const TCheckSchueler& m_schueler;
    int m_n0 = 0;
    std::array<int, 5> m_bedarf0{};
    std::array<int, 5> m_bedarf{};
    int m_anzahl = 0;
    int m_frei = 0; // courses still allowed for the subject
    AbiBloeckeSet m_bloecke13;
    AbiBloeckeSet m_bloecke4;
    bool m_nurLK;
    bool m_neueSprache;
    bool m_ohneSem4;
    std::array<TCheckKurs*, MaxPool> m_pool; // read up to m_anzPool only
    int m_anzPool = 0;
    std::array<TCheckKurs*, MaxWahl> m_wahl{};
    int m_anzWahl = 0;
    int m_summe = 0;
    std::array<TCheckKurs*, MaxWahl> m_best{};
    int m_anzBest = 0;
    int m_bestSumme = -1;
};

} // namespace orvik
