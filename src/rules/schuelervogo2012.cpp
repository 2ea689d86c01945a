// Regulation 2012: exam block with the total sport grade, block I with
// three double-weighted exam subjects, language certificates.
#include "rules/schuelervogo2012.h"

#include "rules/echeck.h"
#include "rules/regelhilfen.h"
#include "rules/versueberpschueler2008.h"

namespace orvik {

using regeln::t;

std::unique_ptr<TVersUeberpSchueler> TSchuelerVOGO2012::ErzeugeVersUeberpSchueler() const
{
    return std::make_unique<TVersUeberpSchueler2012>();
}

int TSchuelerVOGO2012::MindestWochenstunden() const
{
    switch (SchulArt) {
    case saAbendGymnasium: return 22;
    case saKolleg: return 30;
    default: return FDauerBildungsgang == 12 ? 34 : 32;
    }
}

// 36 courses, twelve of them counted twice, carry 48 weights. A raw 3 is exactly 2.5 and becomes
// (240 + 48) / 96 = 3.
int TSchuelerVOGO2012::Block1Umrechnung(int roh) const
{
    // raw * 40 / 48, a half going upwards
    return (roh * 80 + 48) / 96;
}

// ---- block I ------------------------------------------------------------------------

void TSchuelerVOGO2012::ZaehleBlock1(int& roh, int& k1, int& k2, bool ohneNoteBest)
{
    ZaehleBlock1MitLF(3, roh, k1, k2, ohneNoteBest);
}

void TSchuelerVOGO2012::BerechneBlock1()
{
    LoescheBlockPunkte();
    // These have no value until ZaehleBlock1 fills them by reference, so the count must come
    // before the two steps that use them.
    int roh, k1, k2;
    ZaehleBlock1(roh, k1, k2);
    SetzeBlock1(roh);
    PruefeBlock1Kurse(k1, 20, k2, 9);
}

// ---- exam block, conditions, total and average -------------------------------------------

void TSchuelerVOGO2012::BerechneAbiErgebnis()
{
    BerechnePruefungsblock(besondLL ? GewichtetesErgebnisMitMuendlich(BLLSchriftl, BLLKolloqium) : 0, 2012);
}

// ---- language certificates ---------------------------------------------------------------

bool TSchuelerVOGO2012::Graecum13()
{
    const TFremdsprache* gr = SpracheMitKategorie(fkGriechisch);
    if (!gr)
        return false;
    // For Wahlpflicht up to 9 the chain of two alone decides and no exam is consulted; another
    // type with the same start falls through to the last rule.
    if (gr->von <= 9 && gr->sprachtyp == spWahlpflicht)
        return KursKetteBestanden(2, gr);
    if (gr->von <= 9 && gr->sprachtyp == spWahl)
        return PruefungBestanden(0x1F, gr) || KursKetteBestanden(4, gr);
    return gr->von <= 10 && PruefungBestanden(0x08, gr);
}

void TSchuelerVOGO2012::BestimmeAltsprachen()
{
    // Must run first: it would otherwise overwrite the values set below. What it stores for
    // Hebrew, and for Latin begun after 6, stays valid.
    TSchuelerVOGO2008::BestimmeAltsprachen();
    if (FDauerBildungsgang != 13)
        return;
    const auto ok = [](int note) { return note >= 1 && note <= 4; };
    const TFremdsprache* la = SpracheMitKategorie(fkLatein);
    if (la && la->von <= 6) {
        LatinumArten e = lakein;
        if (KursKetteBestanden(2, la) || PruefungBestanden(0x1F, la))
            e = lagross;
        else if (EinKursBestanden(la) || (la->bis >= 10 && ok(la->CheckNote112())))
            e = lanormal;
        else if (la->bis >= 9 && ok(la->CheckNote10()))
            e = laklein;
        erg.latinum = e;
    }
    erg.graecum = Graecum13();
}

} // namespace orvik
