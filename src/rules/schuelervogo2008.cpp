// Regulation 2008: the rules that differ from 2007.
#include "rules/schuelervogo2008.h"

#include "rules/echeck.h"
#include "rules/regelhilfen.h"
#include "rules/versueberpschueler2008.h"

namespace orvik {

using regeln::t;

// Adapts the 2007 rules where 2008 differs: exam-subject checks, the search for a new foreign
// language, ancient-language certificates and integer rounding. Several overrides settle a special
// case themselves and hand the rest to the 2007 method. The length of the course and the key of
// the school of origin are state of the object and choose the branches, so both must be set before
// these methods run.
std::unique_ptr<TVersUeberpSchueler> TSchuelerVOGO2008::ErzeugeVersUeberpSchueler() const
{
    return std::make_unique<TVersUeberpSchueler2008>();
}

void TSchuelerVOGO2008::PruefeBelegungsverpflichtungen(const TAuswahlParameter& P)
{
    PruefeBelegungsverpflichtungenNach(P, 2008);
}

int TSchuelerVOGO2008::Block1Umrechnung(int roh) const
{
    // raw * 40 / 44, a half going upwards
    return (roh * 80 + 44) / 88;
}

int TSchuelerVOGO2008::GewichtetesErgebnisMitMuendlich(int klausur, int mdl)
{
    // The added 1 rounds to the nearest integer, because a remainder of 2 then carries: 10 and 9
    // give 117 / 3 = 39, 10 and 8 give 113 / 3 = 37.
    return (8 * klausur + 4 * mdl + 1) / 3;
}

void TSchuelerVOGO2008::PruefePruefungsfaecher()
{
    PruefePruefungsfaecherBisKernfaecher();
    if (IstKategorieMengeUnterPFaechern({fkKunst, fkMusik}) && IstKategorieUnterPFaechern(fkDarstellSpiel))
        throw EZulassung(t("Die Fächer Kunst oder Musik sind als Prüfungsfach gewählt. Darstellendes Spiel kann "
                           "deshalb nicht als Prüfungsfach gewählt werden."));
    PruefeKeinFachDoppelt();
}

bool TSchuelerVOGO2008::IstPKombinationZulaessig(const TPFLeistungen* erste, const TPFLeistungen* zweite,
                                                 const TPFLeistungen* dritte, TSchwerpunkt swp)
{
    // Order counts here: Kunst or Musik has to be first and Deutsch or Mathematik second; the
    // third subject is not looked at.
    if (swp == swpMusischKuenstlerisch)
        return (erste->kategorie == fkKunst || erste->kategorie == fkMusik)
            && (zweite->kategorie == fkDeutsch || zweite->kategorie == fkMathematik);
    return TSchuelerVOGO2007::IstPKombinationZulaessig(erste, zweite, dritte, swp);
}

TFremdsprache* TSchuelerVOGO2008::NeueFremdsprache()
{
    if (FDauerBildungsgang == 13 && (FSchulHerkunftSchluessel == 5 || FSchulHerkunftSchluessel == 15)) {
        int ab5 = 0;
        int ab7 = 0;
        for (const TFremdsprache* fs : Sprachen()) {
            if (fs->fach().isEmpty() || fs->bis < 10)
                continue;
            // A start in 5 raises both counters, so starts in 5 and 7 give 1 and 2 and end with
            // nullptr, while two starts in 6 give 0 and 2 and go on to the 2007 search.
            ab5 += fs->von <= 5 ? 1 : 0;
            ab7 += fs->von <= 7 ? 1 : 0;
        }
        if (ab5 >= 1 && ab7 >= 2)
            return nullptr;
    }
    return TSchuelerVOGO2007::NeueFremdsprache();
}

void TSchuelerVOGO2008::BestimmeAltsprachen()
{
    if (FDauerBildungsgang == 13) {
        TSchuelerVOGO2007::BestimmeAltsprachen();
        return;
    }
    // 12 years of schooling: the certificates are decided anew from the same terms
    const auto ok = [](int note) { return note >= 1 && note <= 4; };

    const TFremdsprache* he = SpracheMitKategorie(fkHebraeisch);
    erg.hebraicum = he && he->von <= 10 && KursKetteBestanden(4, he);

    const TFremdsprache* gr = SpracheMitKategorie(fkGriechisch);
    if (!gr || gr->von > 10)
        erg.graecum = false;
    else if (gr->von <= 7)
        erg.graecum = KursKetteBestanden(2, gr);
    else
        erg.graecum = PruefungBestanden(0x08, gr);

    // Without Latin erg.latinum keeps its earlier value, whereas a missing Greek sets erg.graecum
    // to false.
    const TFremdsprache* la = SpracheMitKategorie(fkLatein);
    if (!la)
        return;
    // Each ladder tests the highest certificate first. With a start in 7, no exam or chain passed
    // and bis 10, two grades of 4 give laklein; a 4 and a 5 leave lakein.
    LatinumArten e = lakein;
    if (la->von <= 6) {
        if (KursKetteBestanden(4, la) || PruefungBestanden(0x1F, la))
            e = lagross;
        else if (EinKursBestanden(la) || (la->bis >= 10 && ok(la->CheckNote112())))
            e = lanormal;
        else if (la->bis >= 9 && ok(la->CheckNote10()))
            e = laklein;
    } else if (la->von == 7) {
        if (PruefungBestanden(0x1F, la))
            e = lagross;
        else if (KursKetteBestanden(2, la))
            e = lanormal;
        else if (la->bis >= 10 && ok(la->CheckNote111()) && ok(la->CheckNote112()))
            e = laklein;
    } else if (la->von <= 10) {
        if (PruefungBestanden(0x08, la))
            e = lanormal;
        else if (KursKetteBestanden(4, la) || PruefungBestanden(0x10, la))
            e = laklein;
    }
    erg.latinum = e;
}

} // namespace orvik
