/*
 * Defines the 2005 selector, in which both hooks of the theme recursion make a single attempt; the
 * mode given to the constructor decides which hook is called.
 */
#pragma once

#include "rules/kurseauswaehler.h"

namespace orvik {

// Selector of regulation 2005: one attempt per theme choice.
class TKurseVOGO2005Auswaehler : public TKurseAuswaehler
{
public:
    using TKurseAuswaehler::TKurseAuswaehler;

    static std::unique_ptr<TKurseAuswaehler> Create(TCheckSchueler* ASchueler, bool ABelegungsverpflichtungen,
                                                    bool AOptimierend, TThemenList* AThemenListe,
                                                    TKursListe* AKurse, TKursListe* ARestKurse);

protected:
    void KompKurseAussuchen() override { Versuch(FKompParameter, 0); }
    void PruefungsfachSem4KurseAussuchen() override { Versuch(FSem4Parameter, 0); }

    // Both blocks start value-initialised, and this class does not change them.
    TAuswahlParameter FKompParameter{};
    TAuswahlParameter FSem4Parameter{};
};

} // namespace orvik
