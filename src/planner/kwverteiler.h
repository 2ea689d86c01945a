#pragma once

// The planner's greedy assignment of all optimisation pupils on bit sets.
// A pupil's candidates are kept as the grid cells they test and take, and
// candidates of one choice with the same cells form a group. The
// combinations of a pupil are counted over (choice, taken cells) states
// instead of being listed; pupils whose groups are the same share one
// count, and a count stays valid until one of the pupil's candidates
// changes (bar, size or score). The best combination is the highest total
// over the same states; of equal totals the first in the order of the
// listing is taken, as when the combinations are tried one by one. Pupils
// the bit sets cannot describe (a choice that already has a course, sport
// wishes, one course a candidate of two choices, cells outside the grid)
// take the step-by-step way. After the first evaluations the search
// allocates nothing.

#include "planner/kwbasics.h"

#include <QtGlobal>
#include <array>
#include <utility>
#include <vector>

namespace orvik {

class TKWVerteiler {
public:
    explicit TKWVerteiler(TKW& kw);

    std::pair<int, int> VerteileSchueler(int grenze);
    int ZaehleUnerfuellbare();
    // The count of each pupil (anzMoegl, alleMoeglWertung; the moeglKurse
    // lists are left empty), and the best of the combinations counted last
    // for the pupil, as ZaehleKombinationen and SetzeBesteKombination give.
    void ZaehleKombinationen(const std::vector<TKWSchueler*>& schueler);
    bool SetzeBesteKombination(TKWSchueler* s);

    // Pupils counted anew and counts taken over, since creation.
    quint64 gezaehlt = 0;
    quint64 uebernommen = 0;
    // Counts of a pupil that reached the bound of 2^62 (kept there).
    quint64 begrenzteZaehlungen = 0;

private:
    struct Kandidat {
        TKWZellen pruef;   // cells that must be free
        TKWZellen belegt;  // cells the course takes
        int nr = 0;        // index in the choice's candidate list
        int gruppe = 0;    // index in Profil::gruppen
    };
    struct Gruppe {
        TKWZellen pruef, belegt;
        qint64 anz = 0;    // candidates
        qint64 summe = 0;  // their scores with the pupil in the course
    };
    struct Ergebnis {
        qint64 anz = 0;
        qint64 summe = 0;
    };
    // A pupil's candidates that can take part at all, choice by choice.
    struct Profil {
        std::vector<Kandidat> kandidaten;
        std::vector<int> grenzen;  // start of each choice in kandidaten, and the end
        std::vector<Gruppe> gruppen;
        std::vector<int> ggrenzen; // the same for gruppen
        quint64 hash = 0;
        // Same counts: the same groups.
        bool operator==(const Profil& o) const;
    };
    struct Stand {
        TKWSchueler* schueler = nullptr;
        Profil profil;    // built in this call
        Profil gezaehlt;  // the profile ergebnis belongs to
        Ergebnis ergebnis;
        bool hatErgebnis = false;
        bool schrittweise = true;  // also for a pupil not counted yet
    };
    struct MemoEintrag {
        quint32 marke = 0;
        int j = 0;
        TKWZellen m;
        Ergebnis e;
    };

    void Beginne();
    void ZaehleEinen(TKWSchueler* s);
    Stand& StandVon(TKWSchueler* s);
    bool BaueProfil(TKWSchueler* s, Profil& p);
    void Gruppiere(Profil& p, int j, const Kandidat& c, int wert);
    void PruefZellen(const TKWKursWahl* w, const TKWLeiste* b, TKWZellen& z);
    Ergebnis Zaehle(Stand& st);
    void NeueMarke();
    MemoEintrag* Suche(int j, const TKWZellen& m, quint64 h);
    void Merke(int j, const TKWZellen& m, quint64 h, const Ergebnis& e);
    Ergebnis ZaehleRek(const Profil& p, int j, const TKWZellen& m);
    bool SetzeBeste(TKWSchueler* s, const Profil& p);
    qint64 BesteRek(const Profil& p, int j, const TKWZellen& m);
    void Pumpe();

    TKW& m_kw;
    std::vector<Stand> m_staende;
    // Per bar of this call: the numbers LeisteFrei tests and the cells for
    // each half-year range von..bis of a choice (1..4).
    struct Balken {
        const TKWLeiste* leiste = nullptr;
        TKWLeistenNrSet nummern;
        std::array<TKWZellen, 16> zellen;
        std::array<bool, 16> da{};
    };
    std::vector<Balken> m_balken;
    std::vector<std::pair<TKWKurs*, int>> m_paare;  // scratch: candidate and its choice
    // Counts of this call by profile hash: pupil index, open addressing.
    std::vector<std::pair<quint64, int>> m_teilen;
    std::vector<MemoEintrag> m_memo;
    quint32 m_marke = 0;
    std::size_t m_memoBelegt = 0;
    unsigned m_schritte = 0;
    // Best combination: per candidate room now and score now, per group the
    // best score of its candidates with room.
    std::vector<char> m_platz;
    std::vector<int> m_wert;
    std::vector<qint64> m_gruppenWert;
};

} // namespace orvik
