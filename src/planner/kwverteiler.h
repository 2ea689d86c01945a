#pragma once

// The planner's greedy assignment of all optimisation pupils on bit sets.
// A pupil's candidates are kept as the grid cells they test and take; the
// combinations of a pupil are counted over (choice, taken cells) states
// instead of being listed, pupils whose candidates look the same share one
// count, and a count stays valid until one of the pupil's candidates
// changes (bar, size or score). The best combination is searched depth
// first in the order of the listing with a bound, so the first of equal
// totals still wins. Pupils the bit sets cannot describe (a choice that
// already has a course, sport wishes, one course a candidate of two
// choices, cells outside the grid) take the step-by-step way.

#include "planner/kwbasics.h"

#include <QtGlobal>
#include <cstdint>
#include <utility>
#include <vector>

namespace orvik {

class TKWVerteiler {
public:
    explicit TKWVerteiler(TKW& kw);

    std::pair<int, int> VerteileSchueler(int grenze);
    int ZaehleUnerfuellbare();

    // Pupils counted anew and counts taken over, since creation.
    quint64 gezaehlt = 0;
    quint64 uebernommen = 0;

private:
    struct Kandidat {
        TKWZellen pruef;   // cells that must be free
        TKWZellen belegt;  // cells the course takes
        int wert = 0;      // score with the pupil in the course
        int nr = 0;        // index in the choice's candidate list
    };
    struct Ergebnis {
        qint64 anz = 0;
        qint64 summe = 0;
    };
    // A pupil's candidates that can take part at all, choice by choice.
    struct Profil {
        std::vector<Kandidat> kandidaten;
        std::vector<int> grenzen;  // start of each choice in kandidaten, and the end
        quint64 hash = 0;
        bool operator==(const Profil& o) const;
    };
    struct Stand {
        TKWSchueler* schueler = nullptr;
        Profil profil;            // built in this call
        Profil gezaehlt;          // the profile ergebnis belongs to
        Ergebnis ergebnis;
        bool hatErgebnis = false;
        bool schrittweise = false;
    };
    struct MemoEintrag {
        quint32 marke = 0;
        int j = 0;
        TKWZellen m;
        Ergebnis e;
    };

    void Beginne();
    Stand& StandVon(TKWSchueler* s);
    bool BaueProfil(TKWSchueler* s, Profil& p);
    const TKWLeistenNrSet& Nummern(const TKWLeiste* b);
    Ergebnis Zaehle(Stand& st);
    Ergebnis ZaehleRek(const Profil& p, int j, const TKWZellen& m);
    bool SetzeBeste(TKWSchueler* s, const Profil& p);
    void SucheRek(TKWSchueler* s, const Profil& p, int j, const TKWZellen& m, qint64 teil);

    TKW& m_kw;
    quint64 m_aufruf = 0;
    std::vector<Stand> m_staende;
    std::vector<std::pair<const TKWLeiste*, TKWLeistenNrSet>> m_nummern;
    std::vector<std::pair<TKWKurs*, int>> m_paare;  // scratch: candidate and its choice
    // Counts of this call by profile hash: pupil index, open addressing.
    std::vector<std::pair<quint64, int>> m_teilen;
    std::vector<MemoEintrag> m_memo;
    quint32 m_marke = 0;
    std::size_t m_memoBelegt = 0;
    // Best-combination search.
    std::vector<char> m_platz;      // per candidate: room in the course now
    std::vector<int> m_wert;        // per candidate: score now
    std::vector<qint64> m_schranke; // best possible total of the choices from j on
    std::vector<int> m_wahl, m_besteWahl;
    qint64 m_beste = 0;
    bool m_gefunden = false;
};

} // namespace orvik
