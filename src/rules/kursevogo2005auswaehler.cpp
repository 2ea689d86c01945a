/*
 * Provides the factory of the 2005 selector, which passes its arguments unchanged to the inherited
 * constructor.
 */
#include "rules/kursevogo2005auswaehler.h"

namespace orvik {

// The caller owns the selector and runs it through the base class, whose virtual destructor makes
// deletion there correct.
std::unique_ptr<TKurseAuswaehler> TKurseVOGO2005Auswaehler::Create(TCheckSchueler* ASchueler,
                                                                   bool ABelegungsverpflichtungen, bool AOptimierend,
                                                                   TThemenList* AThemenListe, TKursListe* AKurse,
                                                                   TKursListe* ARestKurse)
{
    return std::make_unique<TKurseVOGO2005Auswaehler>(ASchueler, ABelegungsverpflichtungen, AOptimierend,
                                                      AThemenListe, AKurse, ARestKurse);
}

} // namespace orvik
