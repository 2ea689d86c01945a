#pragma once

#include "rules/checkschueler.h"

#include <cstdint>

namespace orvik {

// Walks the choices of themed courses (at most one course per theme is
// countable in an attempt) and runs the regulation's attempts: in
// obligation mode the course obligations, in counting mode the block
// distribution and the result.
class TKurseAuswaehler
{
public:
    TKurseAuswaehler(TCheckSchueler* ASchueler, bool ABelegungsverpflichtungen, bool AOptimierend,
                     TThemenList* AThemenListe, TKursListe* AKurse, TKursListe* ARestKurse);
    virtual ~TKurseAuswaehler() = default;

    void Execute();
    bool Abgebrochen() const { return FAbgebrochen; }

protected:
    virtual void KompKurseAussuchen() = 0;
    virtual void PruefungsfachSem4KurseAussuchen() = 0;

    // one attempt with parameter block P and flag F
    void Versuch(const TAuswahlParameter& P, std::uint8_t F);

    bool FBelegungsverpflichtungen;
    bool FOptimierend;
    TThemenList* FThemenListe;
    TKursListe* FRestKurse;
    bool FAbgebrochen = false;
    TKursListe* FKurse;
    TCheckSchueler* FSchueler;

private:
    void ThemenRekursion(int i);
};

} // namespace orvik
