/*
 * Tests under the 2002 rules whether the conditions can still be met, first filling in best
 * results and then evaluating them.
 */
#include "check/qphdatacomposer2002.h"

#include "check/checkdm.h"
#include "check/eabiturbed2002.h"
#include "rules/checkschueler.h"
#include "rules/echeck.h"

namespace orvik {

void TQPhDataComposer2002::AbiturBedWerfen(bool n, bool bll, AbiBedingungenSet e)
{
    throw TAbiturBedMit<EAbiturBed2002>(n, bll, e);
}

void TQPhDataComposer2002::CheckWahlenBisSem4(bool v)
{
    TCheckSchueler& p = *FSchueler;
    if (zp() < zp112)
        FCheckDM->SprachenIn112AufWert(15);
    NotenAuf15VorZeitpunkt();
    BestePruefung(PLK1, PP4Ersatz, true, true);
    SportBLLAuf15(false, true);
    TPFLeistungen* p4 = pfl(PP4);
    if (!p4->fach.isEmpty() && p4->kategorie == fkSport) {
        // SetPfL hands back the sport record it displaces; it must return to PP4 on success and
        // failure alike, or later steps would work on the substitute.
        TPFLeistungen* alt = p.SetPfL(PP4, pfl(PP4Ersatz));
        try {
            ErreichbarBerechnen(false, true, v);
        } catch (const std::exception& e) {
            p.SetPfL(PP4, alt);
            // The prefix shows that the run with the substitute failed, not the one below.
            throw ECheckMitPrefix(QStringLiteral("P4-Ersatz: "), e);
        }
        p.SetPfL(PP4, alt);
    }
    // With sport in PP4 this is a second run, so both records must pass.
    ErreichbarBerechnen(false, true, v);
    FCheckDM->KorrigiereFremdsprachenTable();
}

} // namespace orvik
