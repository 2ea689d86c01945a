#pragma once

#include "domain/abitypes.h"

namespace orvik {

// The year-group settings the class-conference windows read when they are
// made.
struct TKlassenKonfEinstellungen {
    bool verhalten11 = false;             // "Verhalten11"
    bool fehlen11 = false;                // "Fehlen11"
    bool sport11BefreitAnzeigen = true;   // "Sport11BefreitAnzeigen"
    VorschlaegeVersKonferenz vorschlag = vvKernFachMitKernFach; // "VorschlagVersKonferenz"
    bool jahrgang2019Ab2018 = false;      // a year group of the new counting
};

} // namespace orvik
