/*
 * Provides the factory of the 2007 selector, handing its arguments on to the inherited constructor
 * as they are.
 */
#include "rules/kursevogo2007auswaehler.h"

namespace orvik {

// Ownership passes to the caller; the lists and the pupil are only pointed to and must outlive the
// selector's run.
std::unique_ptr<TKurseAuswaehler> TKurseVOGO2007Auswaehler::Create(TCheckSchueler* ASchueler,
                                                                   bool ABelegungsverpflichtungen, bool AOptimierend,
                                                                   TThemenList* AThemenListe, TKursListe* AKurse,
                                                                   TKursListe* ARestKurse)
{
    return std::make_unique<TKurseVOGO2007Auswaehler>(ASchueler, ABelegungsverpflichtungen, AOptimierend,
                                                      AThemenListe, AKurse, ARestKurse);
}

} // namespace orvik
