// Regulation 2005: weighted exam results, exam block, total and average,
// the next oral exam, the ancient languages and the best attempt.
#include "rules/schuelervogo2005.h"

#include "rules/echeck.h"
#include "rules/regelhilfen.h"

#include <algorithm>

namespace orvik {

using regeln::t;
using regeln::gleichesFach;

namespace {
// The flag says that some part of the exam scored zero points. The result is then cut to 3 at
// most, so a strong other part cannot make up for it: 2 * 15 + 0 = 30 becomes 3. Without a zero
// part the value passes unchanged.
int hoechstens3(int wert, bool null)
{
    return null ? std::min(wert, 3) : wert;
}
} // namespace

// ---- weighted exam results --------------------------------------------------------

int TSchuelerVOGO2005::PruefungsergebnisSchriftlich(int klausur, int mdl, mdlPruefungsArten art)
{
    // Both forms have weights that add up to 3, so results stay on one scale. A written 10 alone
    // gives 30; with an oral 7 it becomes 2 * 10 + 7 = 27.
    return art == mpaKeine ? 3 * klausur : 2 * klausur + mdl;
}

// With SportAttest the practical mark is left out and the exam is weighted like a written one,
// except that a zero part still caps it once an oral exam is held. The last parameter is not used
// here.
int TSchuelerVOGO2005::PruefungsergebnisSportLF(int praktisch, int klausur, int mdl, mdlPruefungsArten art,
                                                std::optional<int>)
{
    const bool muendlich = art != mpaKeine;
    if (SportAttest) {
        if (!muendlich)
            return 3 * klausur;
        return hoechstens3(2 * klausur + mdl, klausur == 0 || mdl == 0);
    }
    // Practical and theory each carry half the weight. The added 1 makes the integer division
    // round a half up: practical 10 and written 7 give (30 + 21 + 1) / 2 = 26 for an exact 25.5.
    if (!muendlich)
        return hoechstens3((3 * praktisch + 3 * klausur + 1) / 2, praktisch == 0 || klausur == 0);
    return hoechstens3((3 * praktisch + 2 * klausur + mdl + 1) / 2, praktisch == 0 || klausur == 0 || mdl == 0);
}

// The practical mark counts twice and the oral once. With SportAttest the oral mark takes the full
// weight of 3, and no cap is needed because a zero gives zero anyway.
int TSchuelerVOGO2005::PruefungsergebnisSportP5(int praktisch, int mdl, std::optional<int>)
{
    if (SportAttest)
        return 3 * mdl;
    return hoechstens3(2 * praktisch + mdl, praktisch == 0 || mdl == 0);
}

int TSchuelerVOGO2005::PruefungsergebnisMuendlich(int mdl)
{
    return 3 * mdl;
}

// Multiplying by 2 and adding 3 before dividing by 6 rounds without floating point. W = 10 and C =
// 9 give (58 + 3) / 6 = 10, so 40 points. Results move in steps of four.
int TSchuelerVOGO2005::BLLErgebnis(int schriftl, int kolloqium)
{
    // integer part of (2W + C) / 3 + 0.5, times four
    return ((2 * (2 * schriftl + kolloqium) + 3) / 6) * 4;
}

// ---- exam block, total and average -------------------------------------------------

double TSchuelerVOGO2005::Durchschnitt(int gesamtpunkte)
{
    return DurchschnittNachNotenGrenzen(gesamtpunkte);
}

// Chooses the formula by exam slot and subject category; i runs from 0 for P1 to 4 for P5. Sport
// has formulas for P1, P2 and P5 only, so in the other two slots it ends in the exception, with
// the slot name taken from pkTexte.
int TSchuelerVOGO2005::GewichtetesPruefungsergebnis(int i, std::optional<int> sportGesamt,
                                                    const TextArray<PKennungenCount>& pkTexte)
{
    const auto pk = static_cast<PKennungen>(pkP1 + i);
    const TPFLeistungen* p = PF(i);
    if (p->kategorie == fkSport) {
        if (pk == pkP1 || pk == pkP2)
            return PruefungsergebnisSportLF(SportPraktisch, p->klausur, p->mdl, p->mdlPruefung, sportGesamt);
        if (pk == pkP5)
            return PruefungsergebnisSportP5(SportPraktisch, p->mdl, sportGesamt);
        throw EFalscheDaten(t("Sport darf nicht %1 sein.").arg(QString::fromUtf8(pkTexte[static_cast<std::size_t>(pk)])));
    }
    if (pk == pkP5)
        return PruefungsergebnisMuendlich(p->mdl);
    return PruefungsergebnisSchriftlich(p->klausur, p->mdl, p->mdlPruefung);
}

void TSchuelerVOGO2005::BerechneAbiErgebnis()
{
    // 1.
    BLLMehrfach = 0;
    erg.block3 = 0;
    // 2.
    for (int i = 0; i < 5; ++i) {
        const auto pk = static_cast<PKennungen>(pkP1 + i);
        TPFLeistungen* p = PF(i);
        // The special achievement replaces P4 in the block. No fourth-semester course is added to
        // it, since its factor is already four instead of three.
        if (pk == pkP4 && besondLL) {
            BLLMehrfach = BLLErgebnis(BLLSchriftl, BLLKolloqium);
            erg.block3 += BLLMehrfach;
            // Zero keeps P4 from counting as a passed language exam in PruefungBestanden, which
            // reads this field.
            p->erg.mehrfach = 0;
            continue;
        }
        const int w = GewichtetesPruefungsergebnis(i, std::nullopt, PKennungenText);
        p->erg.mehrfach = w;
        // The fourth-semester course adds its single mark to the threefold exam result; a missing
        // course adds nothing.
        erg.block3 += w + (p->erg.semester4kurs ? p->erg.semester4kurs->note() : 0);
    }
    // 3.
    if (besondLL)
        MerkeBLLThemaHinweis();
    // 4.
    erg.ErfuellteBedingungen = erg.block3 >= 100 ? AbiBedingungenSet{ab100Punkte} : AbiBedingungenSet{};
    // A subject counts from 20 points, exam and fourth-semester course together. Five points
    // throughout just reach it: 3 * 5 + 5 = 20. One of the counted subjects must be P1 or P2 for
    // abLK25Punkte, and three of the five slots are needed for abPK25Punkte.
    int anzahl = 0;
    bool lf = false;
    for (int i = 0; i < 5; ++i) {
        const TPFLeistungen* p = PF(i);
        const bool zaehlt = (i == 3 && besondLL)
            ? BLLMehrfach >= 20
            : p->erg.mehrfach + (p->erg.semester4kurs ? p->erg.semester4kurs->note() : 0) >= 20;
        if (zaehlt) {
            ++anzahl;
            lf = lf || i < 2;
        }
    }
    if (lf)
        erg.ErfuellteBedingungen.include(abLK25Punkte);
    if (anzahl >= 3)
        erg.ErfuellteBedingungen.include(abPK25Punkte);
    // 5., 6.
    erg.gesamtpunkte = erg.block1 + erg.block2 + erg.block3;
    erg.durchschnitt = Durchschnitt(erg.gesamtpunkte);
}

// ---- next oral exam ------------------------------------------------------------------

bool TSchuelerVOGO2005::CalcMindestPunktzahl(QString& np, QDateTime& npt, int& mpz)
{
    // 1.
    if (besondLL && BLLKollTerminNull)
        throw EFalscheDaten(t("Es fehlt der Termin für das Kolloqium über die besondere Lernleistung"));
    // 2. earliest oral exam without a mark; the lower code wins on equal dates
    TPFLeistungen* naechste = nullptr;
    // Only P1 to P4 are searched, because P5 is not among the additional oral exams looked for
    // here. A slot is open if an oral exam is set and its mark is still missing.
    for (int i = 0; i < 4; ++i) {
        TPFLeistungen* p = PF(i);
        if (p->mdlPruefung == mpaKeine || !p->mdlNull)
            continue;
        if (!naechste || p->termin < naechste->termin)
            naechste = p;
    }
    // The trial leaves the record and the result as it found them, so that
    // no tried mark stays behind.
    const auto suche = [this](int& wert) {
        // wert refers to the mark inside the record itself, so BerechneAbiErgebnis sees each tried
        // value without further passing.
        const int alt = wert;
        int gefunden = -1;
        // Counting upwards makes the first hit the lowest sufficient mark. If a written 4 and a
        // course mark of 5 must reach 20, then 2 * 4 + 7 + 5 = 20 gives 7.
        for (int punkte = 0; punkte <= 15 && gefunden < 0; ++punkte) {
            wert = punkte;
            BerechneAbiErgebnis();
            if (erg.ErfuellteBedingungen == AbiBedAlle)
                gefunden = punkte;
        }
        // Restoring comes before the throw, so the record is also put back when even 15 points do
        // not suffice.
        wert = alt;
        BerechneAbiErgebnis();
        if (gefunden < 0)
            throw Exception(t("Mindestpunktzahl muß <= 15 sein"));
        return gefunden;
    };
    // 3.
    if (besondLL && BLLKolloqiumNull && (!naechste || BLLKollTermin < naechste->termin)) {
        // The colloquium comes first only if it is strictly earlier; on the same date the
        // subject's oral exam is taken.
        np = QStringLiteral("LL");
        npt = BLLKollTermin;
        mpz = suche(BLLKolloqium);
        return true;
    }
    // 4.
    if (!naechste)
        return false;
    // 5.
    np = naechste->fach;
    npt = naechste->termin;
    mpz = suche(naechste->mdl);
    return true;
}

// ---- ancient languages --------------------------------------------------------------------

bool TSchuelerVOGO2005::KursKetteBestanden(int n, const TFremdsprache* l) const
{
    // At most 16 matching courses are kept, which fits the array and limits the subset search
    // below to 65536 masks.
    std::array<const TCheckKurs*, 16> ks{};
    int m = 0;
    for (const TCheckKurs* k : Kurse) {
        if (gleichesFach(l->fach(), k->v->fach) && k->sem <= l->bis && m < 16)
            ks[static_cast<std::size_t>(m++)] = k;
    }
    // Tries each choice of exactly n courses. With fewer than n matching courses no mask has
    // enough bits, and the result is false.
    for (unsigned maske = 0; maske < (1u << m); ++maske) {
        if (__builtin_popcount(maske) != n)
            continue;
        const auto [letzter, vorletzter] = LetzteZweiKurse(ks, m, maske);
        // The last course needs 5 points and the pair 10: 4 then 6 passes, 7 then 3 does not.
        if (letzter && letzter->note() >= 5 && (vorletzter ? vorletzter->note() : 0) + letzter->note() >= 10)
            return true;
    }
    return false;
}

// Bit i of the mask admits slot P(i+1), so 0x08 means P4 and 0x1F all five. The 20 points must
// come from the exam alone, without the course mark: an oral 7 gives 21 and passes, a 6 gives 18
// and fails.
bool TSchuelerVOGO2005::PruefungBestanden(unsigned maske, const TFremdsprache* l)
{
    for (int i = 0; i < 5; ++i) {
        const TPFLeistungen* p = PF(i);
        if ((maske & (1u << i)) && gleichesFach(p->fach, l->fach()) && p->erg.mehrfach >= 20)
            return true;
    }
    return false;
}

bool TSchuelerVOGO2005::EinKursBestanden(const TFremdsprache* l) const
{
    for (const TCheckKurs* k : Kurse) {
        if (gleichesFach(l->fach(), k->v->fach) && k->sem <= l->bis && k->note() >= 5)
            return true;
    }
    return false;
}

const TFremdsprache* TSchuelerVOGO2005::SpracheMitKategorie(FachKategorien kat) const
{
    for (const TFremdsprache* fs : Sprachen()) {
        if (!fs->fach().isEmpty() && fs->kategorie == kat)
            return fs;
    }
    return nullptr;
}

// Uses the weighted exam results in erg.mehrfach, so BerechneAbiErgebnis has to run first. The
// grade in which a language began decides which proofs are accepted.
void TSchuelerVOGO2005::BestimmeAltsprachen()
{
    const auto ok = [](int note) { return note >= 1 && note <= 4; };
    const auto pflicht = [](const TFremdsprache* l) { return l->sprachtyp == spPflicht || l->sprachtyp == spWahlpflicht; };

    const TFremdsprache* he = SpracheMitKategorie(fkHebraeisch);
    erg.hebraicum = he && he->von <= 11 && KursKetteBestanden(4, he);

    const TFremdsprache* gr = SpracheMitKategorie(fkGriechisch);
    if (!gr || gr->von > 11)
        erg.graecum = false;
    else if (gr->von >= 10)
        erg.graecum = PruefungBestanden(0x08, gr);
    else if (pflicht(gr))
        erg.graecum = KursKetteBestanden(2, gr);
    else
        erg.graecum = PruefungBestanden(0x1F, gr) || KursKetteBestanden(4, gr);

    const TFremdsprache* la = SpracheMitKategorie(fkLatein);
    if (!la)
        return;
    LatinumArten e = lakein;
    // In each branch the levels are tested from highest to lowest and the first hit decides, so
    // the order of the conditions matters.
    if (la->von <= 7) {
        if (PruefungBestanden(0x1F, la) || KursKetteBestanden(2, la))
            e = lagross;
        else if (EinKursBestanden(la) || (la->bis >= 11 && ok(la->CheckNote112())))
            e = lanormal;
        else if ((la->bis >= 10 && ok(la->CheckNote10()))
                 || (la->bis >= 11 && (ok(la->CheckNote111()) || ok(la->CheckNote112()))))
            e = laklein;
    } else if (la->von <= 9 && pflicht(la)) {
        if (KursKetteBestanden(4, la) || PruefungBestanden(0x1F, la))
            e = lagross;
        else if (KursKetteBestanden(2, la))
            e = lanormal;
        else if (la->bis >= 11 && ok(la->CheckNote111()) && ok(la->CheckNote112()))
            e = laklein;
    } else if (la->von <= 9) {
        // For an elective language the slot matters: P1 to P3 give the highest level, P4 and P5
        // the middle one.
        if (PruefungBestanden(0x07, la))
            e = lagross;
        else if (KursKetteBestanden(4, la) || PruefungBestanden(0x18, la))
            e = lanormal;
        else if (KursKetteBestanden(2, la))
            e = laklein;
    } else if (la->von <= 11) {
        // After a start in grade 10 or 11 the highest level is out of reach; a later start stays
        // at lakein.
        if (PruefungBestanden(0x08, la))
            e = lanormal;
        else if (KursKetteBestanden(4, la) || PruefungBestanden(0x10, la))
            e = laklein;
    }
    erg.latinum = e;
}

// ---- keeping the best attempt ----------------------------------------------------------

void TSchuelerVOGO2005::SpeichereVersuch(const Exception* E)
{
    BehalteBesserenVersuch(E);
}

// Result, courses, exam subjects and languages go back to the best attempt together; resetting
// only some would mix the data of two attempts.
void TSchuelerVOGO2005::SetzeAufBestes()
{
    erg = bestErg;
    SetzeKurseAufBestes();
    for (int i = 0; i < 5; ++i)
        PF(i)->SetOnBest();
    for (TFremdsprache* fs : Sprachen())
        fs->SetOnBest();
}

} // namespace orvik
