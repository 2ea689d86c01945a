/*
 * Tests one language of a pupil against the year of the E-phase, using its type, its first and
 * last year and its marks. The tests share a signature, so WaehleSprache can take one as a
 * parameter; called for several languages in turn, it keeps the first that passes.
 */
#include "rules/eph2005sprachbedingung.h"

#include "domain/rulesettings.h"
#include "rules/fremdsprache.h"

namespace orvik {

namespace {
bool ausreichend(const std::optional<int>& note)
{
    return note && *note > 0 && *note <= 4;
}

bool pflichtOderWahlpflicht(const TFremdsprache* F)
{
    return F->sprachtyp == spWahlpflicht || F->sprachtyp == spPflicht;
}

int ephJGS(const TFremdsprache* F)
{
    return F->schueler->GetEPhJGS();
}
} // namespace

bool TEPh2005SprachBedingung::IstVorKursSpracheBelegt(const TFremdsprache* F)
{
    // At other school types the pre-course does not count, so the tests that accept it as a
    // substitute get no help from it there.
    switch (ruleSettings().GetSchulart()) {
    case saAbendGymnasium:
        return ausreichend(F->noteVorkurs1) && ausreichend(F->noteVorkurs2);
    case saKolleg:
        return ausreichend(F->noteVorkurs1) || ausreichend(F->noteVorkurs2);
    default:
        return false;
    }
}

bool TEPh2005SprachBedingung::IstFortgefuehrtePflichtWahlPflicht(const TFremdsprache* F)
{
    const int e = ephJGS(F);
    // With E-phase year 10, years 5 to 10 pass; 5 to 9 ends too early, and a start in 10 is not a
    // continuation.
    return pflichtOderWahlpflicht(F) && F->von < e && F->bis >= e;
}

bool TEPh2005SprachBedingung::IstFortgefuehrteWahlMitAusreichend(const TFremdsprache* F)
{
    const int e = ephJGS(F);
    if (F->sprachtyp != spWahl || F->von >= e || F->bis < e)
        return false;
    if (F->note10 && *F->note10 >= 1 && *F->note10 <= 4)
        return true;
    // A missing mark is not schlecht, so the pre-course can make up for a 5, a 6 or a 0 but not
    // for an absent note10.
    const bool schlecht = F->note10 && (*F->note10 > 4 || *F->note10 == 0);
    return schlecht && IstVorKursSpracheBelegt(F);
}

bool TEPh2005SprachBedingung::IstNeuePflicht(const TFremdsprache* F)
{
    return F->sprachtyp == spPflicht && (F->von == ephJGS(F) || IstVorKursSpracheBelegt(F));
}

bool TEPh2005SprachBedingung::IstBelegungErfuellt(const TFremdsprache* F)
{
    const int e = ephJGS(F);
    // For E-phase year 10 this means a start by year 5 and an end in exactly year 9.
    return pflichtOderWahlpflicht(F) && F->von <= e - 5 && F->bis == e - 1;
}

bool TEPh2005SprachBedingung::IstZweiteFSInSekIErfuellt(const TFremdsprache* F)
{
    const int e = ephJGS(F);
    return pflichtOderWahlpflicht(F)
        && ((F->von <= e - 4 && F->bis == e - 1) || F->von == e || IstVorKursSpracheBelegt(F));
}

void TEPh2005SprachBedingung::WaehleSprache(TSprachPruefFunktion SprachPruefFunktion,
                                            const TFremdsprache* Fremdsprache,
                                            const TFremdsprache*& ZuBelegendeSprache,
                                            const TFremdsprache* BereitsBelegteSprache)
{
    // The null test must stay ahead of the call, since the tests of this class dereference the
    // language.
    if (Fremdsprache && Fremdsprache != BereitsBelegteSprache && SprachPruefFunktion(Fremdsprache)
        && !ZuBelegendeSprache)
        ZuBelegendeSprache = Fremdsprache;
}

} // namespace orvik
