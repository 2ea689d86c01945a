// The entries of the oral-exam printouts have their openers and guards.

#include "app/pruefungslistenoeffner.h"

#include "domain/abitypes.h"
#include "ui/main/hauptmenueoeffner.h"
#include "ui/main/hauptmenuetabelle.h"

#include <gtest/gtest.h>

using namespace orvik;

namespace {

// Each entry is looked up by name in two places: the opener registry for how it opens, the menu
// table for its guard.
TEST(PruefungslistenOeffner, EntriesHaveOpenersOfTheirKindAndGuards)
{
    // The registry is shared by the process, so it is emptied before and after; what is found
    // below comes from this one registration.
    THauptmenueOeffner::Leeren();
    RegistrierePruefungsListen();
    // One bit per error code: the code with the value 3 gives 1 << 3 = 8, and several codes are
    // joined with |.
    constexpr auto code = [](FehlerCodes c) { return std::uint64_t(1) << int(c); };
    // Sets the lowest FehlerCodesCount bits; a count of 4 would give 16 - 1 = 15. This needs a
    // count below 64.
    const std::uint64_t alle = (std::uint64_t(1) << FehlerCodesCount) - 1;
    struct Fall {
        const char* eintrag;
        bool modal;
        std::uint64_t guard; // 0: none
    };
    const Fall faelle[] = {
        {"bestandenItem", false, alle},
        {"NichtBestandenItem", false, code(fcAbiBedNichtErfuellbar) | code(fcAbiBedNichtErfuellt)},
        {"PFachUebersichtItem", false, 0},
        {"PKKonferenz2Item2", false, code(fcAbiBedNichtErfuellbar)},
        {"PKKonferenz3Item", false, code(fcAbiBedNichtErfuellbar) | code(fcAbiBedNichtErfuellt)},
        {"MindestpunkteItem", false, alle},
        {"SchuelerMitteilungItem", true, code(fcAbiBedNichtErfuellbar)},
        {"WeitereMdlsItem2", false, 0},
        {"Niederschrift1PKKonferenzItem", false, code(fcKeineZulassung)},
        {"Niederschrift2PKKonferenzItem2", false, code(fcAbiBedNichtErfuellbar)},
        {"Niederschrift3PKKonferenzItem", false, code(fcAbiBedNichtErfuellbar) | code(fcAbiBedNichtErfuellt)},
        {"P5ErgebnisseItem", true, code(fcKeineZulassung) | code(fcAbiBedNichtErfuellbar)},
        {"ZusatzErgebnisseItem", true, code(fcKeineZulassung) | code(fcAbiBedNichtErfuellbar)},
        {"PPLehrerListeItemP4", true, 0},
        {"PPLehrerListeItemZusatz", true, 0},
        {"ageslistedrucken1", true, 0},
        {"PPTagesListeDruckenItemZusatz", true, 0},
    };
    for (const Fall& f : faelle) {
        const QString n = QString::fromLatin1(f.eintrag);
        const TMenueOeffner* o = THauptmenueOeffner::FuerEintrag(n);
        ASSERT_NE(o, nullptr) << f.eintrag;
        // Exactly one of the two callbacks may be set, as modal says. With a null argument a
        // dialog opener returns null; a command returns nothing, so there the call only has to
        // come back.
        EXPECT_EQ(bool(o->dialog), f.modal) << f.eintrag;
        EXPECT_EQ(bool(o->befehl), !f.modal) << f.eintrag;
        // without a year group nothing opens
        if (f.modal)
            EXPECT_EQ(o->dialog(nullptr), nullptr) << f.eintrag;
        else
            o->befehl(nullptr);
        const THauptmenueEintrag* e = THauptmenueTabelle::Eintrag(n);
        ASSERT_NE(e, nullptr) << f.eintrag;
        EXPECT_EQ(THauptmenueTabelle::GuardCodes(*e), f.guard) << f.eintrag;
    }
    // Leaves no openers behind for later tests in the process.
    THauptmenueOeffner::Leeren();
}

} // namespace
