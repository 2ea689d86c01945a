// Regulation 2007: exam results, exam block, total and average, the
// obligations of the qualification phase.
#include "rules/schuelervogo2007.h"

#include "rules/echeck.h"
#include "rules/kursevogo2007auswaehler.h"
#include "rules/versueberpschueler2005.h"

#include <cmath>

namespace orvik {

namespace {
QString t(const char* s)
{
    return QString::fromUtf8(s);
}

// nearest integer of zaehler / 3 (thirds never fall on a half)
int nahe3(int zaehler)
{
    return (zaehler + 1) / 3;
}

int hoechstens12(int wert, bool null)
{
    return null ? std::min(wert, 12) : wert;
}

const QString& bllNotiz()
{
    static const QString n =
        t("Das Thema der besonderen Lernleistung ist unter den zusätzlichen Abiturzeugnis-Bemerkungen einzutragen.");
    return n;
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
    return roh * 40 / 44;
}

// ---- weighted exam results ------------------------------------------------------

int TSchuelerVOGO2007::PruefungsergebnisSchriftlich(int klausur, int mdl, mdlPruefungsArten art)
{
    return art == mpaKeine ? 4 * klausur : nahe3(8 * klausur + 4 * mdl);
}

int TSchuelerVOGO2007::PruefungsergebnisSportLF(int praktisch, int klausur, int mdl, mdlPruefungsArten art,
                                                std::optional<int> gesamt)
{
    if (gesamt)
        return 4 * *gesamt;
    const bool muendlich = art != mpaKeine;
    if (SportAttest) {
        if (!muendlich)
            return 4 * klausur;
        return hoechstens12(nahe3(8 * klausur + 4 * mdl), klausur == 0 || mdl == 0);
    }
    if (!muendlich)
        return hoechstens12(2 * (praktisch + klausur), praktisch == 0 || klausur == 0);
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
    if (gesamtpunkte >= 823)
        return 1.0;
    if (gesamtpunkte < 300)
        return 0.0;
    if (gesamtpunkte == 300)
        return 4.0;
    // 301..318 -> 3.9, then one tenth better every 18 points
    return (39 - (gesamtpunkte - 301) / 18) / 10.0;
}

void TSchuelerVOGO2007::BerechneAbiErgebnis()
{
    // 1.
    BLLMehrfach = 0;
    erg.block2 = 0;
    // 2.
    for (int i = 0; i < 5; ++i) {
        const auto pk = static_cast<PKennungen>(pkP1 + i);
        TPFLeistungen* p = PF(i);
        if (pk == pkP4 && besondLL) {
            BLLMehrfach = BLLErgebnis(BLLSchriftl, BLLKolloqium);
            erg.block2 += BLLMehrfach;
            p->erg.mehrfach = 0;
            continue;
        }
        int w;
        if (p->kategorie == fkSport) {
            if (pk == pkP1 || pk == pkP2)
                w = PruefungsergebnisSportLF(SportPraktisch, p->klausur, p->mdl, p->mdlPruefung, FSportGesamt);
            else if (pk == pkP5)
                w = PruefungsergebnisSportP5(SportPraktisch, p->mdl, FSportGesamt);
            else
                throw EFalscheDaten(t("Sport darf nicht %1 sein.")
                                        .arg(QString::fromUtf8(PKennungenText[static_cast<std::size_t>(pk)])));
        } else if (pk == pkP5) {
            w = PruefungsergebnisMuendlich(p->mdl);
        } else {
            w = PruefungsergebnisSchriftlich(p->klausur, p->mdl, p->mdlPruefung);
        }
        p->erg.mehrfach = w;
        erg.block2 += w;
    }
    // 3.
    if (besondLL && !BlockVerteilungInfoText.text().contains(bllNotiz()))
        BlockVerteilungInfoText.add(bllNotiz());
    // 4.
    erg.ErfuellteBedingungen = erg.block2 >= 100 ? AbiBedingungenSet{ab100Punkte} : AbiBedingungenSet{};
    int anzahl = 0;
    bool lf = false;
    for (int i = 0; i < 5; ++i) {
        const int punkte = PF(i)->erg.mehrfach + ((i == 3 && besondLL) ? BLLMehrfach : 0);
        if (punkte >= 20) {
            ++anzahl;
            lf = lf || i < 2;
        }
    }
    if (lf)
        erg.ErfuellteBedingungen.include(abLK25Punkte);
    if (anzahl >= 3)
        erg.ErfuellteBedingungen.include(abPK25Punkte);
    // 5., 6. (below 300 points the attempt has no average)
    erg.gesamtpunkte = erg.block1 + erg.block2;
    erg.durchschnitt = Durchschnitt(erg.gesamtpunkte);
}

} // namespace orvik
