#pragma once

#include <functional>

namespace orvik {

class TFremdsprache;

// A test on one language of the pupil.
using TSprachPruefFunktion = bool (*)(const TFremdsprache* F);

// Language conditions of the introductory phase from regulation 2005 on.
// E is the school year of the pupil's E-phase; marks are grades 1..6.
class TEPh2005SprachBedingung
{
public:
    static bool IstVorKursSpracheBelegt(const TFremdsprache* F);
    static bool IstFortgefuehrtePflichtWahlPflicht(const TFremdsprache* F);
    static bool IstFortgefuehrteWahlMitAusreichend(const TFremdsprache* F);
    static bool IstNeuePflicht(const TFremdsprache* F);
    static bool IstBelegungErfuellt(const TFremdsprache* F);
    static bool IstZweiteFSInSekIErfuellt(const TFremdsprache* F);
    // ZuBelegendeSprache := Fremdsprache when that is set, differs from
    // BereitsBelegteSprache, passes the test and nothing is chosen yet
    static void WaehleSprache(TSprachPruefFunktion SprachPruefFunktion, const TFremdsprache* Fremdsprache,
                              const TFremdsprache*& ZuBelegendeSprache,
                              const TFremdsprache* BereitsBelegteSprache);
};

} // namespace orvik
