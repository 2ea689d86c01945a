#pragma once

#include "rules/kurseauswaehler.h"

namespace orvik {

// Selector of regulation 2002: varies the number of competence courses of
// German, the foreign language and mathematics, and which half-year-4
// course of exam subjects 3 and 4 goes into block III.
class TKurseVOGO2002Auswaehler : public TKurseAuswaehler
{
public:
    using TKurseAuswaehler::TKurseAuswaehler;

    static std::unique_ptr<TKurseAuswaehler> Create(TCheckSchueler* ASchueler, bool ABelegungsverpflichtungen,
                                                    bool AOptimierend, TThemenList* AThemenListe,
                                                    TKursListe* AKurse, TKursListe* ARestKurse);

protected:
    void KompKurseAussuchen() override;
    void PruefungsfachSem4KurseAussuchen() override;

    TAuswahlParameter FKompKursAnz{};

private:
    void Sem4Stufe(int stufe);
};

} // namespace orvik
