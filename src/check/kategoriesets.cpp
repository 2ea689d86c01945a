/*
 * Answers from fixed sets which subject categories are admitted or refused without looking at the
 * subject itself. PKursLaden asks the admitting set first, then the refusing one, and falls back
 * on the subject row when a category is in neither, so leaving a category out of both sets is a
 * decision too. Year 2002 branches by school kind, the later years share their sets almost
 * entirely. The methods keep no state, and an unknown year raises nothing but gets the sets of the
 * final return.
 */
#include "check/kategoriesets.h"

namespace orvik {

namespace {

using K = FachKategorienSet;

// Shared by PFImmer for the years after 2002 and by LFImmer, there even for two school kinds of
// 2002; a change here reaches all of these.
const K PF2005 = {fkDeutsch, fkEnglisch, fkFranzoesisch, fkLatein, fkKunst, fkMusik, fkPolitik, fkGeschichte,
                  fkErdkunde, fkKathReligion, fkEvReligion, fkMathematik, fkPhysik, fkChemie, fkBiologie};

} // namespace

FachKategorienSet TKategorieSets::PFImmer(int regelJahr, SchulArten sa)
{
    if (regelJahr == 2002) {
        switch (sa) {
        case saGymnasium:
        case saKGS_SZ:
            return {fkDeutsch, fkEnglisch, fkFranzoesisch, fkLatein, fkKunst, fkMusik, fkPolitik, fkGeschichte,
                    fkErdkunde, fkKathReligion, fkEvReligion, fkMathematik, fkPhysik, fkChemie, fkBiologie, fkSport};
        // Biology is missing on purpose of the pair: PFNie refuses it for this school kind. For
        // saFGHauswirtschaft the same holds for chemistry.
        case saFGAgrar:
            return {fkDeutsch, fkEnglisch, fkFranzoesisch, fkSpanisch, fkKunst, fkMusik, fkPolitik, fkGeschichte,
                    fkErdkunde, fkWirtschaftslehre, fkKathReligion, fkEvReligion, fkMathematik, fkPhysik, fkChemie,
                    fkSport};
        case saFGHauswirtschaft:
            return {fkDeutsch, fkEnglisch, fkFranzoesisch, fkSpanisch, fkKunst, fkMusik, fkPolitik, fkGeschichte,
                    fkErdkunde, fkWirtschaftslehre, fkKathReligion, fkEvReligion, fkMathematik, fkPhysik,
                    fkBiologie, fkSport};
        // Accounting is admitted here, which is why PFNie leaves it out for this kind and refuses
        // fkWirtschaftslehre instead.
        case saFGWirtschaft:
            return {fkDeutsch, fkEnglisch, fkFranzoesisch, fkSpanisch, fkKunst, fkMusik, fkPolitik, fkGeschichte,
                    fkErdkunde, fkKathReligion, fkEvReligion, fkMathematik, fkPhysik, fkChemie, fkBiologie,
                    fkRechnungswesen, fkSport};
        case saFGTechnik:
            return {fkDeutsch, fkEnglisch, fkFranzoesisch, fkSpanisch, fkKunst, fkMusik, fkPolitik, fkGeschichte,
                    fkErdkunde, fkWirtschaftslehre, fkKathReligion, fkEvReligion, fkMathematik, fkPhysik, fkChemie,
                    fkBiologie, fkSport};
        // Chemistry, biology and Latin are in neither set for the remaining kinds, so the subject
        // row decides on them.
        default:
            return {fkDeutsch, fkEnglisch, fkFranzoesisch, fkSpanisch, fkKunst, fkMusik, fkPolitik, fkGeschichte,
                    fkErdkunde, fkKathReligion, fkEvReligion, fkMathematik, fkPhysik, fkSport};
        }
    }
    // For other schools and years after 2002, computer science is in neither exam set and depends
    // on the subject row.
    if (regelJahr == 2016 && sa == saKolleg)
        return PF2005 | K{fkInformatik};
    // Sport is not part of this set and PFNie does not refuse it either, so after 2002 its
    // admission as an exam subject comes from the subject row.
    return PF2005;
}

FachKategorienSet TKategorieSets::PFNie(int regelJahr, SchulArten sa)
{
    if (regelJahr == 2002) {
        const K basis = {fkDarstellSpiel, fkBetriebsVWL, fkWerteNormen, fkAgrartechnik, fkErnaehrungslehre, fkTechnik};
        switch (sa) {
        case saGymnasium:
        case saFGTechnik:
        case saKGS_SZ:
            return basis | K{fkRechnungswesen};
        case saFGAgrar:
            return basis | K{fkBiologie, fkRechnungswesen};
        case saFGHauswirtschaft:
            return basis | K{fkChemie, fkRechnungswesen};
        // Written out because the pattern of the other kinds, basis plus accounting, would refuse
        // a category that PFImmer admits here.
        case saFGWirtschaft:
            return {fkDarstellSpiel, fkWirtschaftslehre, fkBetriebsVWL, fkWerteNormen, fkAgrartechnik,
                    fkErnaehrungslehre, fkTechnik};
        default:
            return basis;
        }
    }
    // Outside these two years and 2002, fkDarstellSpiel and fkWerteNormen are no longer refused
    // but left to the subject row.
    if (regelJahr == 2005 || regelJahr == 2007)
        return {fkDarstellSpiel, fkWerteNormen, fkSeminar};
    return {fkSeminar};
}

FachKategorienSet TKategorieSets::LFImmer(int regelJahr, SchulArten sa)
{
    if (regelJahr == 2002) {
        switch (sa) {
        case saGymnasium:
        case saKGS_SZ:
            return PF2005;
        // From here on, four kinds admit one specialist category of their own: fkAgrartechnik,
        // fkErnaehrungslehre, fkBetriebsVWL and fkTechnik. LFNie omits exactly that one for the
        // same kind, so the two methods have to be changed together.
        case saFGAgrar:
            return {fkDeutsch, fkEnglisch, fkFranzoesisch, fkSpanisch, fkMathematik, fkPhysik, fkChemie,
                    fkAgrartechnik};
        case saFGHauswirtschaft:
            return {fkDeutsch, fkEnglisch, fkFranzoesisch, fkSpanisch, fkMathematik, fkPhysik, fkBiologie,
                    fkErnaehrungslehre};
        case saFGWirtschaft:
            return {fkDeutsch, fkEnglisch, fkFranzoesisch, fkSpanisch, fkBetriebsVWL, fkMathematik, fkPhysik,
                    fkChemie, fkBiologie};
        case saFGTechnik:
            return {fkDeutsch, fkEnglisch, fkFranzoesisch, fkSpanisch, fkMathematik, fkPhysik, fkChemie, fkBiologie,
                    fkTechnik};
        default:
            return {fkDeutsch, fkEnglisch, fkFranzoesisch, fkSpanisch, fkMathematik, fkPhysik};
        }
    }
    return PF2005;
}

FachKategorienSet TKategorieSets::LFNie(int regelJahr, SchulArten sa)
{
    if (regelJahr == 2002) {
        // Common core for the kinds other than saGymnasium and saKGS_SZ. Those two cannot use it,
        // because it refuses art, history and others that LFImmer admits for them.
        const K fg = {fkKunst,       fkMusik,       fkDarstellSpiel, fkPolitik,      fkGeschichte,
                      fkErdkunde,    fkPhilosophie, fkPaedagogik,    fkPsychologie,  fkWirtschaftslehre,
                      fkKathReligion, fkEvReligion, fkWerteNormen,   fkInformatik};
        switch (sa) {
        case saGymnasium:
        case saKGS_SZ:
            return {fkDarstellSpiel, fkBetriebsVWL, fkWerteNormen, fkAgrartechnik, fkErnaehrungslehre, fkTechnik,
                    fkRechnungswesen, fkErnaehrungChemie};
        case saFGAgrar:
            return fg | K{fkBetriebsVWL, fkBiologie, fkErnaehrungslehre, fkTechnik, fkRechnungswesen};
        case saFGHauswirtschaft:
            return fg | K{fkBetriebsVWL, fkChemie, fkAgrartechnik, fkTechnik, fkRechnungswesen};
        case saFGWirtschaft:
            return fg | K{fkAgrartechnik, fkErnaehrungslehre, fkTechnik, fkRechnungswesen};
        case saFGTechnik:
            return fg | K{fkBetriebsVWL, fkAgrartechnik, fkErnaehrungslehre, fkRechnungswesen};
        default:
            return fg | K{fkRechnungswesen};
        }
    }
    // Sport is absent here and in PF2005, so as a Leistungsfach it is decided by the subject row.
    return {fkDarstellSpiel, fkWerteNormen, fkErnaehrungChemie, fkSeminar};
}

} // namespace orvik
