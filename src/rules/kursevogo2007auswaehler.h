/*
 * Defines the 2007 selector, in which both hooks of the theme recursion pass their own parameter
 * block to zweiVersuche.
 */
#pragma once

#include "rules/kurseauswaehler.h"

namespace orvik {

// Selector of regulation 2007 and later: two attempts per theme choice,
// with flag 1 and then flag 0.
class TKurseVOGO2007Auswaehler : public TKurseAuswaehler
{
public:
    using TKurseAuswaehler::TKurseAuswaehler;

    static std::unique_ptr<TKurseAuswaehler> Create(TCheckSchueler* ASchueler, bool ABelegungsverpflichtungen,
                                                    bool AOptimierend, TThemenList* AThemenListe,
                                                    TKursListe* AKurse, TKursListe* ARestKurse);

protected:
    void KompKurseAussuchen() override { zweiVersuche(FKompParameter); }
    void PruefungsfachSem4KurseAussuchen() override { zweiVersuche(FSem4Parameter); }

    TAuswahlParameter FKompParameter{};
    TAuswahlParameter FSem4Parameter{};

private:
    // Flag 0 is tried only if the first attempt did not end the search, so counting mode runs both
    // when optimising. In obligation mode Versuch does not read the flag.
    void zweiVersuche(const TAuswahlParameter& P)
    {
        Versuch(P, 1);
        if (!FAbgebrochen)
            Versuch(P, 0);
    }
};

} // namespace orvik
