/*
 * Maps a regulation to the captions of the multiplied exam result and of the three Abitur
 * conditions. VOGO2002 and VOGO2005 speak of Block III, the others of Block II.
 */
#include "ui/kartei/abibedingungstexte.h"

namespace orvik {

TAbiBedingungsTexte TAbiBedingungsTexte::fuer(GeltendeVOGO vogo)
{
    auto s = [](const char* t) { return QString::fromUtf8(t); };
    switch (vogo) {
    case VOGO2002:
        return {s("Ergebnis (4-fach)"), s("25 Punkte in einem LF"), s("25 Punkte in einem weiteren PF"),
                s("100 Punkte in Block III")};
    case VOGO2005:
        return {s("Ergebnis~(3-fach)"), s("20 Punkte im 1. oder 2. PF"), s("20 Punkte in einem weiteren PF"),
                s("100 Punkte in Block III")};
    case VOGO2007:
    case VOGO2008:
        return {s("Ergebnis~(4-fach)"), s("20 Punkte im 1. oder 2. PF"), s("20 Punkte in zwei weiteren PF"),
                s("100 Punkte in Block II")};
    // Takes every regulation without a case of its own, so a newly added one gets these captions
    // unless it is listed above.
    default:
        return {s("Ergebnis~(4-fach)"), s("20 Punkte im 1./2. oder 3. PF"), s("20 Punkte in zwei weiteren PF"),
                s("100 Punkte in Block II")};
    }
}

} // namespace orvik
