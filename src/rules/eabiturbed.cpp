/*
 * Builds the failure raised when the Abitur conditions are not met, with a message worded for the
 * regulation concerned. Each constructor passes its own text table to TextFuer, which picks one
 * sentence, while CodeFuer derives the error code from the same nichtErreichbar flag, so that text
 * and code agree. Both helpers are static and can therefore run before the base object exists. A
 * new regulation needs a table and a class of the same shape.
 */
#include "rules/eabiturbed.h"

namespace orvik {

QString EAbiturBed::TextFuer(AbiBedingungenSet erfuellt, bool nichtErreichbar,
                             const char* const (&texte)[3][2])
{
    // This order ties the conditions to the table rows, so changing it means reordering every
    // table. Only the first gap is reported: with just abLK25Punkte met and nichtErreichbar false,
    // the loop stops at i = 1 and returns texte[1][1].
    const AbiBedingungen reihenfolge[3] = {abLK25Punkte, abPK25Punkte, ab100Punkte};
    for (int i = 0; i < 3; ++i) {
        if (!erfuellt.contains(reihenfolge[i]))
            return QString::fromUtf8(texte[i][nichtErreichbar ? 0 : 1]);
    }
    // every condition met: nothing is missing, name the last one
    return QString::fromUtf8(texte[2][nichtErreichbar ? 0 : 1]);
}

namespace {
// The umlauts are decoded with fromUtf8, so the strings have to stay UTF-8. Here the third row
// speaks of Block III, in the later tables of Block II.
const char* const Texte2005[3][2] = {
    {"Es können keine 20 Punkte mehr im P1 oder P2 erreicht werden",
     "Es wurden keine 20 Punkte im P1 oder P2 erreicht"},
    {"Es können keine 20 Punkte mehr in drei Prüfungsfächern erreicht werden",
     "Es wurden keine 20 Punkte in drei Prüfungsfächern erreicht"},
    {"Es können keine 100 Punkte mehr in Block III erreicht werden",
     "Es wurden keine 100 Punkte in Block III erreicht"}};

const char* const Texte2007[3][2] = {
    {"Es können keine 20 Punkte mehr im P1 oder P2 erreicht werden",
     "Es wurden keine 20 Punkte im P1 oder P2 erreicht"},
    {"Es können keine 20 Punkte mehr in drei Prüfungsfächern erreicht werden",
     "Es wurden keine 20 Punkte in drei Prüfungsfächern erreicht"},
    {"Es können keine 100 Punkte mehr in Block II erreicht werden",
     "Es wurden keine 100 Punkte in Block II erreicht"}};

// From this table on, the first row names P3 beside P1 and P2.
const char* const Texte2012[3][2] = {
    {"Es können keine 20 Punkte mehr im P1, P2 oder P3 erreicht werden",
     "Es wurden keine 20 Punkte im P1, P2 oder P3 erreicht"},
    {"Es können keine 20 Punkte mehr in drei Prüfungsfächern erreicht werden",
     "Es wurden keine 20 Punkte in drei Prüfungsfächern erreicht"},
    {"Es können keine 100 Punkte mehr in Block II erreicht werden",
     "Es wurden keine 100 Punkte in Block II erreicht"}};

const char* const Texte2016[3][2] = {
    {"Es können keine 20 Punkte mehr im P1, P2 oder P3 erreicht werden",
     "Es wurden keine 20 Punkte im P1, P2 oder P3 erreicht."},
    {"Es können keine 20 Punkte mehr in drei Prüfungsfächern erreicht werden",
     "Es wurden keine 20 Punkte in drei Prüfungsfächern erreicht."},
    {"Es können keine 100 Punkte mehr in Block II erreicht werden.",
     "Es wurden keine 100 Punkte in Block II erreicht."}};
} // namespace

EAbiturBed2005::EAbiturBed2005(AbiBedingungenSet erfuellt, bool nichtErreichbar)
    : EAbiturBed(TextFuer(erfuellt, nichtErreichbar, Texte2005), CodeFuer(nichtErreichbar))
{
}

EAbiturBed2007::EAbiturBed2007(AbiBedingungenSet erfuellt, bool nichtErreichbar)
    : EAbiturBed(TextFuer(erfuellt, nichtErreichbar, Texte2007), CodeFuer(nichtErreichbar))
{
}

EAbiturBed2012::EAbiturBed2012(AbiBedingungenSet erfuellt, bool nichtErreichbar)
    : EAbiturBed(TextFuer(erfuellt, nichtErreichbar, Texte2012), CodeFuer(nichtErreichbar))
{
}

EAbiturBed2016::EAbiturBed2016(AbiBedingungenSet erfuellt, bool nichtErreichbar)
    : EAbiturBed(TextFuer(erfuellt, nichtErreichbar, Texte2016), CodeFuer(nichtErreichbar))
{
}

} // namespace orvik
