// Regulation 2007: exam results, exam block, total and average, the
// obligations of the qualification phase.
#include "rules/schuelervogo2007.h"

#include "rules/echeck.h"
#include "rules/kursevogo2007auswaehler.h"
#include "rules/regelhilfen.h"
#include "rules/versueberpschueler2005.h"

#include <cmath>

namespace orvik {

using regeln::t;

namespace {
// nearest integer of zaehler / 3 (thirds never fall on a half)
int nahe3(int zaehler)
{
    // Adding 1 before the truncating division rounds non-negative numerators to the nearest
    // integer: 4 gives 5 / 3 = 1, 5 gives 6 / 3 = 2.
    return (zaehler + 1) / 3;
}

// The cap of 12 is on the fourfold scale, so it equals 3 points; it applies only when one of the
// partial marks is 0.
int hoechstens12(int wert, bool null)
{
    return null ? std::min(wert, 12) : wert;
}
} // namespace

TKurseAuswaehlerClass TSchuelerVOGO2007::AuswaehlerKlasse() const
{
    return &TKurseVOGO2007Auswaehler::Create;
}

std::unique_ptr<TVersUeberpSchueler> TSchuelerVOGO2007::ErzeugeVersUeberpSchueler() const
{
    return std::make_unique<TVersUeberpSchueler2007>();
}

void TSchuelerVOGO2007::PruefeBelegungsverpflichtungen(const TAuswahlParameter& P)
{
    PruefeBelegungsverpflichtungenNach(P, 2007);
}

int TSchuelerVOGO2007::Block1Umrechnung(int roh) const
{
    // Multiplying first keeps the precision, and the division then drops the fraction: 220 raw
    // points give 200, 219 give only 199 and so miss the threshold in SetzeBlock1.
    return roh * 40 / 44;
}

// ---- weighted exam results ------------------------------------------------------

int TSchuelerVOGO2007::PruefungsergebnisSchriftlich(int klausur, int mdl, mdlPruefungsArten art)
{
    // Written and oral marks weigh 2 to 1 and still add up to a factor of four: 8 and 7 give (64 +
    // 28) / 3, rounded to 31.
    return art == mpaKeine ? 4 * klausur : nahe3(8 * klausur + 4 * mdl);
}

int TSchuelerVOGO2007::PruefungsergebnisSportLF(int praktisch, int klausur, int mdl, mdlPruefungsArten art,
                                                std::optional<int> gesamt)
{
    // A total grade replaces the parts completely, so neither their weights nor the cap for a zero
    // part apply here.
    if (gesamt)
        return 4 * *gesamt;
    const bool muendlich = art != mpaKeine;
    // With SportAttest set the practical mark is ignored, and a zero there cannot trigger the cap.
    if (SportAttest) {
        if (!muendlich)
            return 4 * klausur;
        return hoechstens12(nahe3(8 * klausur + 4 * mdl), klausur == 0 || mdl == 0);
    }
    if (!muendlich)
        return hoechstens12(2 * (praktisch + klausur), praktisch == 0 || klausur == 0);
    // The weights 6, 4 and 2 over 3 again make a factor of four: marks 10, 8 and 5 give 102 / 3 =
    // 34.
    return hoechstens12(nahe3(6 * praktisch + 4 * klausur + 2 * mdl), praktisch == 0 || klausur == 0 || mdl == 0);
}

int TSchuelerVOGO2007::PruefungsergebnisSportP5(int praktisch, int mdl, std::optional<int> gesamt)
{
    if (gesamt)
        return 4 * *gesamt;
    if (SportAttest)
        return 4 * mdl;
    return hoechstens12(nahe3(8 * praktisch + 4 * mdl), praktisch == 0 || mdl == 0);
}

int TSchuelerVOGO2007::PruefungsergebnisMuendlich(int mdl)
{
    return 4 * mdl;
}

// ---- exam block, total and average ------------------------------------------------

double TSchuelerVOGO2007::Durchschnitt(int gesamtpunkte)
{
    // The formula below already reaches 1.0 at 823, but from 841 on it would fall to 0.9, so the
    // best grade is fixed here.
    if (gesamtpunkte >= 823)
        return 1.0;
    if (gesamtpunkte < 300)
        return 0.0;
    // 300 needs its own case: (300 - 301) / 18 truncates to 0, and the formula would return 3.9.
    if (gesamtpunkte == 300)
        return 4.0;
    // 301..318 -> 3.9, then one tenth better every 18 points
    return (39 - (gesamtpunkte - 301) / 18) / 10.0;
}

void TSchuelerVOGO2007::BerechneAbiErgebnis()
{
    BerechnePruefungsblock(besondLL ? BLLErgebnis(BLLSchriftl, BLLKolloqium) : 0, 2007);
}

void TSchuelerVOGO2007::PruefeSportGesamtnote(const TPFLeistungen* p, bool p5) const
{
    const bool oDa = !p->mdlNull;
    // For P5 the written mark is left out of the tests that use this flag.
    const bool wDa = !p5 && !p->KlausurNull;
    const bool sDa = !SportPraktischNull;
    const std::optional<int>& g = FSportGesamt;
    if ((oDa && p->mdl <= 3) || (wDa && p->klausur <= 3) || (sDa && SportPraktisch <= 3)) {
        // A total of 0 is treated like a missing one once a mark that is present is 3 or lower.
        if (!g || *g == 0)
            throw EFalscheDaten(t("Bitte geben Sie für Sport eine Gesamtnote ein."));
    }
    if (((oDa && p->mdl == 0) || (wDa && p->klausur == 0) || (sDa && SportPraktisch == 0)) && g && *g > 3)
        throw EFalscheDaten(t("Die Sport-Gesamtnote darf nicht höher als 03 Punkte sein."));
    const auto gering = [](int n) { return n >= 1 && n <= 3; };
    if ((gering(p->mdl) || gering(p->klausur) || gering(SportPraktisch)) && g && *g > 6)
        throw EFalscheDaten(t("Die Sport-Gesamtnote darf nicht höher als 06 Punkte sein."));
}

void TSchuelerVOGO2007::BerechnePruefungsblock(int bll, int jahr)
{
    const bool ab2012 = jahr >= 2012;
    // 1.
    BLLMehrfach = 0;
    erg.block2 = 0;
    // 2.
    for (int i = 0; i < 5; ++i) {
        // The cast relies on the enumerators from pkP1 to pkP5 being consecutive.
        const auto pk = static_cast<PKennungen>(pkP1 + i);
        TPFLeistungen* p = PF(i);
        // The term paper takes the place of P4: its points go to BLLMehrfach, and the subject's
        // own result is cleared so that nothing is counted twice.
        if (pk == pkP4 && besondLL) {
            BLLMehrfach = bll;
            erg.block2 += BLLMehrfach;
            p->erg.mehrfach = 0;
            continue;
        }
        const int w = GewichtetesPruefungsergebnis(i, FSportGesamt, ab2012 ? PKennungenKurzText : PKennungenText);
        p->erg.mehrfach = w;
        erg.block2 += w;
        if (ab2012 && p->kategorie == fkSport)
            PruefeSportGesamtnote(p, pk == pkP5);
    }
    // 3.
    if (besondLL)
        MerkeBLLThemaHinweis();
    // 4.
    erg.ErfuellteBedingungen = erg.block2 >= 100 ? AbiBedingungenSet{ab100Punkte} : AbiBedingungenSet{};
    // 5. increased-level subjects: P1 and P2, from 2012 on also P3
    const int anzLF = ab2012 ? 3 : 2;
    int anzahl = 0;
    bool lf = false;
    for (int i = 0; i < 5; ++i) {
        // P4's own result is 0 when the term paper replaces it, so its points are added back here
        // and can meet the threshold like an exam.
        const int punkte = PF(i)->erg.mehrfach + ((i == 3 && besondLL) ? BLLMehrfach : 0);
        // 20 weighted points correspond to a mark of 5 times four.
        if (punkte >= 20) {
            ++anzahl;
            lf = lf || i < anzLF;
        }
    }
    if (lf)
        erg.ErfuellteBedingungen.include(abLK25Punkte);
    if (anzahl >= 3)
        erg.ErfuellteBedingungen.include(abPK25Punkte);
    // 6., 7. Below 300 points the attempt has no average of its own: it
    // is cleared rather than kept from an earlier attempt.
    erg.gesamtpunkte = erg.block1 + erg.block2;
    erg.durchschnitt = Durchschnitt(erg.gesamtpunkte);
}

} // namespace orvik
