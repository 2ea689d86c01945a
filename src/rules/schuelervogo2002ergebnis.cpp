// Regulation 2002: block distribution, admission, exam block, result,
// ancient languages, comparison of attempts and the next oral exam.
#include "rules/schuelervogo2002.h"

#include "rules/block1auffuellung.h"
#include "rules/echeck.h"
#include "rules/kurssuche.h"
#include "rules/regelhilfen.h"

#include <algorithm>
#include <functional>

namespace orvik {

using regeln::t;
using regeln::gleichesFach;

namespace {
// The order carries meaning: the first two are handled as lk subjects, the first three have a
// written exam, and bit i of the masks in BestimmeAltsprachen stands for entry i.
const PKennungen VierPF[4] = {PLK1, PLK2, PP3, PP4};
constexpr FachKategorienSet KatKunstMusikDS = {fkKunst, fkMusik, fkDarstellSpiel};
constexpr FachKategorienSet KatReliWNPhilo = {fkKathReligion, fkEvReligion, fkWerteNormen, fkPhilosophie};
constexpr AbiBloeckeSet Block1 = {abBlock1};
} // namespace

double TSchuelerVOGO2002::Durchschnitt(int gesamtpunkte)
{
    return DurchschnittNachNotenGrenzen(gesamtpunkte);
}

// ---- block distribution ---------------------------------------------------------

void TSchuelerVOGO2002::VerteileBloecke(const TAuswahlParameter& P, std::uint8_t)
{
    // 1.
    BlockVerteilungInfoText.clear();
    // The grouping depends on the valence in use of each course, so it is built afresh for every
    // distribution.
    FFaecher.Clear();
    for (TCheckKurs* k : Kurse)
        FFaecher.AddKurs(k);
    SetzeZaehlerZurueck(FFaecher);
    // The categories of the four exam subjects; the later steps skip an obligation whose category
    // is already in here.
    FachKategorienSet pfKats;
    for (PKennungen pk : VierPF)
        pfKats.include(GetPfL(pk)->kategorie);

    // The order of the steps matters: a search takes only courses not yet counted, so each step
    // works with what the earlier ones left. The exam subjects choose first because all four of
    // their half-years must be found.
    BringePruefungsfaecherEin();                // 2.
    BringeZweiteFremdspracheEin();              // 3.
    BringeProfilfaecherEin(pfKats);             // 4.
    BringeKernfaecherEin(P, pfKats);            // 5. and 6.
    BringeGesellschaftsfaecherEin(pfKats);      // 7.
    PruefeFremdspracheBlock1(P);                // 8. fill block I to 22

    // 9.
    if (!automatikBloecke) {
        // With blocks prescribed by hand, a course that has a prescription but ended up in no
        // block makes the whole distribution fail.
        for (const TCheckKurs* k : FAlleKurse) {
            if (!k->blockvorgabe.isEmpty() && k->eingebracht().isEmpty())
                throw EZulassung(t("Der Kurs %1 im Halbjahr %2 kann nicht mehr eingebracht werden").arg(k->kuerzel).arg(k->sem));
        }
    }

    PruefeZulassung();                          // 10.

    // 11.
    erg.AbiZeugnisBemerkungen = pfKats.contains(fkSport) ? t("In Sport enthält die Prüfung einen praktischen Teil.") : QString();
}

bool TSchuelerVOGO2002::IstVierPF(const QString& fach)
{
    for (PKennungen pk : VierPF) {
        // An empty subject matches nothing, so an exam code without a subject never counts as a
        // hit.
        if (gleichesFach(GetPfL(pk)->fach, fach))
            return true;
    }
    return false;
}

void TSchuelerVOGO2002::BringePruefungsfaecherEin()
{
    for (int i = 0; i < 4; ++i) {
        TPFLeistungen* p = GetPfL(VierPF[i]);
        const bool lk = i < 2;
        TEinbringSuche s(*this, 4, {1, 2, 3, 4}, lk ? AbiBloeckeSet{abBlock2} : Block1,
                         lk ? AbiBloeckeSet{abBlock2, abBlock3} : AbiBloeckeSet{abBlock3}, lk ? 0 : 1000, lk);
        // A subject without any course leaves the search empty, which ends in the same exception
        // as too few courses.
        if (TKursListe* kl = FFaecher.FindFach(p->fach))
            s.SucheFach(*kl);
        if (!s.Gefunden())
            throw EZulassung((lk ? t("Es konnten keine 4 Kurse im Leistungsfach ") : t("Es konnten keine 4 Kurse im Prüfungsfach "))
                             + p->fach + t(" gefunden werden"));
        s.Einbringen();
        // Cleared first so that no course of an earlier attempt remains; BerechneAbiErgebnis later
        // adds the mark of this course to the exam points.
        p->erg.semester4kurs = nullptr;
        int summe = 0;
        for (int j = 0; j < s.AnzGewaehlt(); ++j) {
            TCheckKurs* k = s.Gewaehlt(j);
            summe += k->note();
            if (k->sem == 4)
                p->erg.semester4kurs = k;
        }
        // The search always chooses four courses here: marks 10, 11, 9 and 12 give 42 / 4.0 =
        // 10.5.
        p->erg.semdurchschnitt = summe / 4.0;
    }
}

void TSchuelerVOGO2002::BringeZweiteFremdspracheEin()
{
    // A language in FSprache7 or FSprache9 settles this obligation; only without one must the
    // language of FSprache11 contribute its last two half-years.
    if (!FSprache7->fach().isEmpty() || !FSprache9->fach().isEmpty())
        return;
    const QString& sp11 = FSprache11->fach();
    if (sp11.isEmpty())
        throw EZulassung(t("Es wurde keine zweite Fremdsprache begonnen"));
    // As an exam subject it already had all four half-years counted in the step before.
    if (IstVierPF(sp11))
        return;
    TEinbringSuche s(*this, 2, {3, 4}, Block1, Block1);
    if (TKursListe* kl = FFaecher.FindFach(sp11))
        s.SucheFach(*kl);
    if (!s.Gefunden())
        throw EZulassung(t("Die letzten beiden Halbjahre der neu begonnenen Fremdsprache ") + sp11
                         + t(" konnten nicht eingebracht werden"));
    s.Einbringen();
}

void TSchuelerVOGO2002::BringeKategorieEin(FachKategorienSet kats, int anzahl, int komp, const char* text,
                                           FachKategorienSet pfKats)
{
    // One exam subject from kats is enough to drop the whole obligation, even when kats holds
    // several categories.
    if (!(kats & pfKats).isEmpty())
        return;
    TEinbringSuche s(*this, anzahl, {}, Block1, Block1, komp);
    // The search compares the subjects with each other but takes all its courses from a single
    // one. Four courses of natural science therefore come from the same subject, the one with the
    // highest sum of marks.
    for (int i = 0; i < FFaecher.Count(); ++i) {
        if (kats.contains(FFaecher.GetKategorie(i)))
            s.SucheFach(*FFaecher.GetKursListe(i));
    }
    if (!s.Gefunden())
        throw EZulassung(t(text));
    s.Einbringen();
}

void TSchuelerVOGO2002::BringeProfilfaecherEin(FachKategorienSet pfKats)
{
    const auto vier = [&](FachKategorien kat, const char* text) { BringeKategorieEin({kat}, 4, 1000, text, pfKats); };
    // School types not listed here have no profile subjects to count and pass through unchanged.
    switch (SchulArt) {
    case saFGAgrar:
        vier(fkAgrartechnik, "Es konnten keine vier Kurse Agrartechnik eingebracht werden");
        vier(fkWirtschaftslehre, "Es konnten keine vier Kurse Wirtschaftslehre eingebracht werden");
        break;
    case saFGHauswirtschaft:
        vier(fkErnaehrungslehre, "Es konnten keine vier Kurse Ernährungslehre eingebracht werden");
        vier(fkWirtschaftslehre, "Es konnten keine vier Kurse Wirtschaftslehre eingebracht werden");
        break;
    case saFGWirtschaft:
        vier(fkBetriebsVWL, "Es konnten keine vier Kurse Betriebs- und Volkswirtschaftslehre eingebracht werden");
        vier(fkRechnungswesen, "Es konnten keine vier Kurse Rechnungswesen eingebracht werden");
        break;
    case saFGTechnik:
        vier(fkTechnik, "Es konnten keine vier Kurse Technik eingebracht werden");
        vier(fkWirtschaftslehre, "Es konnten keine vier Kurse Wirtschaftslehre eingebracht werden");
        break;
    default:
        break;
    }
}

void TSchuelerVOGO2002::BringeKernfaecherEin(const TAuswahlParameter& P, FachKategorienSet pfKats)
{
    // The entries of P limit how many competence courses may be among the four; the calls with
    // 1000 set no such limit.
    BringeKategorieEin({fkDeutsch}, 4, P[kkgDE], "Es konnten keine vier Kurse Deutsch eingebracht werden", pfKats);
    BringeKategorieEin({fkMathematik}, 4, P[kkgMA], "Es konnten keine vier Kurse Mathematik eingebracht werden", pfKats);
    BringeKategorieEin(KatNaturwissenschaften, 4, 1000,
                       "Es konnte keine vier Kurse einer Naturwissenschaft eingebracht werden", pfKats);
    if (SchulArt == saGymnasium || SchulArt == saKGS_SZ)
        BringeKategorieEin(KatKunstMusikDS, 2, 1000,
                           "Es konnten keine zwei Kurse in Kunst, Musik oder Darstellendem Spiel eingebracht werden", pfKats);
}

void TSchuelerVOGO2002::BringeGesellschaftsfaecherEin(FachKategorienSet pfKats)
{
    const char* const textPolitik = "Es konnten keine zwei Kurse Politik eingebracht werden";
    const char* const textGeschichte = "Es konnten keine zwei Kurse Geschichte eingebracht werden";
    if (religionsunterricht) {
        if (!BFachUnterPFaechern())
            BringeKategorieEin({fkPolitik}, 2, 1000, textPolitik, pfKats);
        BringeKategorieEin({fkGeschichte}, 2, 1000, textGeschichte, pfKats);
        // Two searches for one course each, instead of one search for two, let the courses come
        // from different subjects. The first course is counted before the second search starts and
        // so cannot be found again.
        BringeKategorieEin(KatReliWNPhilo, 1, 1000,
                           "Es konnte kein Kurs in Religion, Werte und Normen oder Philosophie eingebracht werden", pfKats);
        BringeKategorieEin(KatReliWNPhilo, 1, 1000,
                           "Es konnte kein zweiter Kurs in Religion, Werte und Normen oder Philosophie eingebracht werden",
                           pfKats);
        return;
    }
    // Tries the pairs of half-years 1-2, 2-3 and 3-4 and stops at the first hit. This is only a
    // probe that decides between the two branches below; nothing is counted by it.
    bool wnFolge = pfKats.contains(fkWerteNormen);
    for (int h = 1; h <= 3 && !wnFolge; ++h) {
        TEinbringSuche s(*this, 2, {h, h + 1}, Block1, Block1);
        for (int i = 0; i < FFaecher.Count(); ++i) {
            if (FFaecher.GetKategorie(i) == fkWerteNormen)
                s.SucheFach(*FFaecher.GetKursListe(i));
        }
        wnFolge = s.Gefunden();
    }
    if (wnFolge) {
        BringeKategorieEin({fkPolitik}, 2, 1000, textPolitik, pfKats);
        BringeKategorieEin({fkGeschichte}, 2, 1000, textGeschichte, pfKats);
    } else {
        BringeFeldBOhneReligionEin(pfKats);
    }
}

// History, politics and a further subject of task field B together.
void TSchuelerVOGO2002::BringeFeldBOhneReligionEin(FachKategorienSet pfKats)
{
    const auto fehler = [] { return EZulassung(t("interner Fehler in NichtReligionSpezialOptimierung")); };
    const auto suche = [&](TEinbringSuche& s, FachKategorien kat) {
        for (int i = 0; i < FFaecher.Count(); ++i) {
            if (FFaecher.GetKategorie(i) == kat)
                s.SucheFach(*FFaecher.GetKursListe(i));
        }
        if (!s.Gefunden())
            throw fehler();
    };
    // Exam subjects are left out by name and not by category, so another subject of an exam
    // subject's category remains a candidate.
    const auto sucheWeiteresFeldB = [&](TEinbringSuche& s) {
        for (int i = 0; i < FFaecher.Count(); ++i) {
            const FachKategorien kat = FFaecher.GetKategorie(i);
            if (FFaecher.GetAufgabenfeld(i) == QLatin1String("B") && kat != fkGeschichte && kat != fkPolitik
                && !IstVierPF(FFaecher.Key(i)))
                s.SucheFach(*FFaecher.GetKursListe(i));
        }
    };
    // Both searches and the choice of the half-years below finish before the first Einbringen, so
    // a failure up to that point leaves nothing of this step counted.
    TEinbringSuche geschichte(*this, 2, {}, Block1, Block1);
    TEinbringSuche politik(*this, 2, {}, Block1, Block1);
    // An exam subject in history or politics already has its courses counted, so its search is
    // skipped and must not be counted below either.
    const bool mitGeschichte = !pfKats.contains(fkGeschichte);
    const bool mitPolitik = !pfKats.contains(fkPolitik) && !BFachUnterPFaechern();
    if (mitGeschichte)
        suche(geschichte, fkGeschichte);
    if (mitPolitik)
        suche(politik, fkPolitik);
    int besteH = 0;
    // Starting at -1 lets a pair with the sum 0 win as well. On equal sums the earlier pair stays:
    // 18, 21 and 21 choose half-years 2 and 3.
    int besteSumme = -1;
    for (int h = 1; h <= 3; ++h) {
        TEinbringSuche s(*this, 2, {h, h + 1}, Block1, Block1);
        sucheWeiteresFeldB(s);
        if (s.Gefunden() && s.Summe() > besteSumme) {
            besteSumme = s.Summe();
            besteH = h;
        }
    }
    if (besteH == 0)
        throw fehler();
    if (mitGeschichte)
        geschichte.Einbringen();
    if (mitPolitik)
        politik.Einbringen();
    // The loop kept only the half-year and the sum, so the winning pair is searched once more to
    // get its courses.
    TEinbringSuche weiteres(*this, 2, {besteH, besteH + 1}, Block1, Block1);
    sucheWeiteresFeldB(weiteres);
    if (!weiteres.Gefunden())
        throw fehler();
    weiteres.Einbringen();
}

void TSchuelerVOGO2002::PruefeZulassung()
{
    erg.block1 = 0;
    erg.block2 = 0;
    int mind5 = 0;
    int lkMind5 = 0;
    for (const TCheckKurs* k : FAlleKurse) {
        const AbiBloeckeSet b = k->eingebracht();
        if (b.contains(abBlock1)) {
            erg.block1 += k->note();
            mind5 += k->note() >= 5 ? 1 : 0;
        }
        if (b.contains(abBlock2)) {
            // Half-years 1 to 3 count double and half-year 4 once. Two lk subjects with 5 points
            // throughout give 2 * (3 * 10 + 5) = 70, which just meets the minimum below.
            erg.block2 += k->sem == 4 ? k->note() : 2 * k->note();
            if (k->lk && k->sem <= 3 && k->note() >= 5)
                ++lkMind5;
        }
    }
    // The checks run in a fixed order and the first one that fails determines the message. 22
    // courses with 5 points each reach exactly 110.
    if (erg.block1 < 110)
        throw EZulassung(t("In Block I wurden keine 110 Punkte erreicht"));
    if (mind5 <= 15)
        throw EZulassung(t("In Block I wurden keine 16 Kurse mit mind. 5 Punkten eingebracht"));
    if (erg.block2 < 70)
        throw EZulassung(t("In Block II wurden keine 70 Punkte erreicht"));
    if (lkMind5 <= 3)
        throw EZulassung(t("In Block II wurden keine 4 Leistungskurse der ersten 3 Halbjahren mit mind. 5 Punkte gefunden"));
}

void TSchuelerVOGO2002::PruefeFremdspracheBlock1(const TAuswahlParameter& P)
{
    // Counts on the obligations being distributed already: filling up takes foreign language and
    // sport courses from what remains, so it has to come after them.
    TBlock1Auffuellung::PruefeAnzahl(*this, 22);
    bool sportPF = false;
    for (PKennungen pk : VierPF)
        sportPF = sportPF || GetPfL(pk)->kategorie == fkSport;
    TBlock1Auffuellung a;
    a.Ziel = 22;
    a.Variabel = KatFremdsprachen | FachKategorienSet{fkSport};
    a.SprachFaecher = &FFaecher;
    a.MaxKompSprache = P[kkgFS];
    // The limit for sport courses rises from 3 to 5 when one of the four exam subjects is sport.
    a.MaxSport = sportPF ? 5 : 3;
    a.Fuelle(*this);
}

// ---- exam block and result ---------------------------------------------------------

void TSchuelerVOGO2002::BerechneAbiErgebnis()
{
    // With besondLL each exam subject weighs 3 instead of 4, and the extra result takes the weight
    // that this frees. The maximum stays the same: 4 * (60 + 15) = 300 without it, 4 * (45 + 15) +
    // 60 = 300 with it.
    const bool bll = besondLL;
    const int s = SportPraktisch;
    for (int i = 0; i < 3; ++i) {
        TPFLeistungen* p = GetPfL(VierPF[i]);
        const int k = p->klausur;
        const int m = p->mdl;
        const bool muendlich = p->mdlPruefung != mpaKeine;
        const bool praktisch = p->kategorie == fkSport && !SportAttest;
        int w;
        // Written and oral marks count 2 to 1, and the product is formed before the integer
        // division, which rounds down. Written 10 and oral 12 give 32 * 4 / 3 = 42, or 32 with
        // besondLL. In practical sport written, practical and oral count 2 to 3 to 1: 10, 12 and 8
        // give 64 * 2 / 3 = 42, or 64 / 2 = 32.
        if (!praktisch)
            w = muendlich ? (bll ? 2 * k + m : (2 * k + m) * 4 / 3) : (bll ? 3 * k : 4 * k);
        else
            w = muendlich ? (bll ? (2 * k + 3 * s + m) / 2 : (2 * k + 3 * s + m) * 2 / 3)
                          : (bll ? 3 * (k + s) / 2 : 2 * k + 2 * s);
        p->erg.mehrfach = w;
    }
    {
        TPFLeistungen* p = GetPfL(PP4);
        const int m = p->mdl;
        // The fourth subject has an oral mark only. In sport the practical mark counts twice: oral
        // 9 and practical 12 give 33 * 4 / 3 = 44, or 33 with besondLL. SportAttest is not
        // consulted here, unlike for the first three.
        if (p->kategorie != fkSport)
            p->erg.mehrfach = bll ? 3 * m : 4 * m;
        else
            p->erg.mehrfach = bll ? m + 2 * s : (m + 2 * s) * 4 / 3;
    }

    // Adds the half-year 4 mark once, so a subject reaches at most 75 points. Without a recorded
    // course it adds 0, which is why the block distribution has to run first.
    const auto punkteFach = [this](PKennungen pk) {
        const TPFLeistungen* p = GetPfL(pk);
        return p->erg.mehrfach + (p->erg.semester4kurs ? p->erg.semester4kurs->note() : 0);
    };
    erg.block3 = 0;
    for (PKennungen pk : VierPF)
        erg.block3 += punkteFach(pk);
    if (bll) {
        const int x = 3 * BLLSchriftl + BLLKolloqium;
        // Rounds to the nearest multiple of 4, with halves going up: 10 written and 12 in the
        // colloquium give 42 and become 44, while 41 becomes 40.
        BLLMehrfach = 4 * ((x + 2) / 4);
        erg.block3 += BLLMehrfach;
        MerkeBLLThemaHinweis();
    }

    // Corresponds to 5 points throughout: 4 * 5 + 5 = 25, or 3 * 5 + 5 = 20 with the lower weight.
    const int grenze = bll ? 20 : 25;
    erg.ErfuellteBedingungen = erg.block3 >= 100 ? AbiBedingungenSet{ab100Punkte} : AbiBedingungenSet{};
    // Looks for the first lk subject that reaches the limit and then for a second subject after
    // it. Starting at i + 1 loses nothing, because an entry before i has already failed.
    for (int i = 0; i < 2; ++i) {
        if (punkteFach(VierPF[i]) < grenze)
            continue;
        erg.ErfuellteBedingungen.include(abLK25Punkte);
        for (int j = i + 1; j < 4; ++j) {
            if (punkteFach(VierPF[j]) >= grenze) {
                erg.ErfuellteBedingungen.include(abPK25Punkte);
                break;
            }
        }
        break;
    }

    erg.gesamtpunkte = erg.block1 + erg.block2 + erg.block3;
    erg.durchschnitt = Durchschnitt(erg.gesamtpunkte);
}

// ---- ancient languages ----------------------------------------------------------------

void TSchuelerVOGO2002::BestimmeAltsprachen()
{
    // Compared with mehrfach alone, without the half-year 4 mark, so BerechneAbiErgebnis must have
    // run. With a written exam only, 7 points are needed in both cases: 28 against 25, or 21
    // against 20.
    const int grenze = besondLL ? 20 : 25;
    // T(n, L)
    const auto kette = [this](int n, const TFremdsprache* l) {
        if (!l || l->fach().isEmpty())
            return false;
        std::array<const TCheckKurs*, 16> ks{};
        int m = 0;
        for (const TCheckKurs* k : Kurse) {
            if (gleichesFach(l->fach(), k->v->fach) && m < 16)
                ks[static_cast<std::size_t>(m++)] = k;
        }
        // Tries each choice of n courses and passes if the last two of one choice fit: the last
        // with at least 5 points, both together with at least 10. Marks 4 then 6 pass, 6 then 4 do
        // not. The cap of 16 courses protects the array and bounds the loop at 65536 masks.
        for (unsigned maske = 0; maske < (1u << m); ++maske) {
            if (__builtin_popcount(maske) != n)
                continue;
            const auto [letzter, vorletzter] = LetzteZweiKurse(ks, m, maske);
            if (letzter && vorletzter && letzter->note() >= 5 && letzter->note() + vorletzter->note() >= 10)
                return true;
        }
        return false;
    };
    // X(mask, L)
    const auto pruefung = [this, grenze](unsigned maske, const TFremdsprache* l) {
        if (!l || l->fach().isEmpty())
            return false;
        for (int i = 0; i < 4; ++i) {
            const TPFLeistungen* p = GetPfL(VierPF[i]);
            // The mask selects exam positions: 0x3 the first two, 0x7 the first three, 0xC the
            // last two, 0xF all four.
            if ((maske & (1u << i)) && gleichesFach(p->fach, l->fach()) && p->erg.mehrfach >= grenze)
                return true;
        }
        return false;
    };
    // Q(L)
    const auto einKurs = [this](const TFremdsprache* l) {
        for (const TCheckKurs* k : Kurse) {
            if (gleichesFach(l->fach(), k->v->fach) && k->note() >= 5)
                return true;
        }
        return false;
    };
    const auto ist = [](const TFremdsprache* l, FachKategorien kat) { return !l->fach().isEmpty() && l->kategorie == kat; };
    const auto pflicht = [](const TFremdsprache* l) { return l->sprachtyp == spPflicht || l->sprachtyp == spWahlpflicht; };
    // A missing mark never passes, and the comparison is strict, so a limit of 4 means at least 5.
    const auto ueber = [](const std::optional<int>& n, int w) { return n && *n > w; };

    erg.hebraicum = ist(FSprache11, fkHebraeisch) && kette(4, FSprache11);

    // Greek in FSprache9 takes precedence over FSprache11. As a compulsory language two fitting
    // courses suffice, otherwise it takes an exam or four courses; in FSprache11 only an exam in
    // one of the first three positions counts.
    if (ist(FSprache9, fkGriechisch) && pflicht(FSprache9))
        erg.graecum = kette(2, FSprache9);
    else if (ist(FSprache9, fkGriechisch))
        erg.graecum = pruefung(0xF, FSprache9) || kette(4, FSprache9);
    else
        erg.graecum = ist(FSprache11, fkGriechisch) && pruefung(0x7, FSprache11);

    const TFremdsprache* frueh = ist(FSprache5, fkLatein) ? FSprache5 : (ist(FSprache7, fkLatein) ? FSprache7 : nullptr);
    LatinumArten la = lakein;
    if (frueh) {
        const TFremdsprache* l = frueh;
        // Within each language the levels are tested from the highest down, and the first hit
        // decides.
        if (pruefung(0xF, l) || kette(2, l))
            la = lagross;
        else if (einKurs(l) || (l->bis > 10 && ueber(l->note112, 4)))
            la = lanormal;
        else if ((l->bis > 9 && l->note10 && *l->note10 < 5)
                 || (l->bis > 10 && (ueber(l->note111, 4) || ueber(l->note112, 4))))
            la = laklein;
    } else if (ist(FSprache9, fkLatein)) {
        const TFremdsprache* l = FSprache9;
        if (pflicht(l)) {
            if (kette(4, l) || pruefung(0xF, l))
                la = lagross;
            else if (kette(2, l))
                la = lanormal;
            else if (l->bis > 10 && l->note111 && l->note112 && *l->note111 + *l->note112 > 9 && *l->note112 > 4)
                la = laklein;
        } else {
            if (pruefung(0x3, l))
                la = lagross;
            else if (kette(4, l) || pruefung(0xC, l))
                la = lanormal;
            else if (kette(2, l))
                la = laklein;
        }
    } else if (ist(FSprache11, fkLatein)) {
        const TFremdsprache* l = FSprache11;
        // After this test fails, the 0xF below can only succeed through the fourth exam subject.
        if (pruefung(0x7, l))
            la = lanormal;
        else if (kette(4, l) || pruefung(0xF, l))
            la = laklein;
    }
    erg.latinum = la;
}

// ---- keeping the best attempt -------------------------------------------------------

void TSchuelerVOGO2002::SpeichereVersuch(const Exception* E)
{
    BehalteBesserenVersuch(E);
}

void TSchuelerVOGO2002::SetzeAufBestes()
{
    // Total result, courses, exam subjects and languages each hold their own best copy and must be
    // restored together, or the parts would stem from different attempts.
    erg = bestErg;
    SetzeKurseAufBestes();
    for (PKennungen pk : VierPF)
        GetPfL(pk)->SetOnBest();
    for (TFremdsprache* fs : Sprachen())
        fs->SetOnBest();
}

// ---- next oral exam ----------------------------------------------------------------

bool TSchuelerVOGO2002::CalcMindestPunktzahl(QString& np, QDateTime& npt, int& mpz)
{
    if (besondLL && BLLKollTerminNull)
        throw EFalscheDaten(t("Es fehlt der Termin für das Kolloquium über die besondere Lernleistung"));

    TPFLeistungen* naechste = nullptr;
    for (PKennungen pk : {PLK1, PLK2, PP3}) {
        TPFLeistungen* p = GetPfL(pk);
        // Only subjects with an oral exam planned and no mark yet are candidates. The earliest
        // date wins, a dated exam beats one without a date, and on a tie the first in the list
        // stays.
        if (p->mdlPruefung == mpaKeine || !p->mdlNull)
            continue;
        if (!naechste || (!p->terminNull && (naechste->terminNull || p->termin < naechste->termin)))
            naechste = p;
    }

    // Writes trial marks from 0 up directly into the pupil and recomputes the result until the
    // conditions hold, so the first hit is the minimum. On success the trial mark and its result
    // stay in place; on failure the old value is restored and recomputed before the exception.
    const auto suche = [this](int& wert) {
        const int alt = wert;
        for (int punkte = 0; punkte <= 15; ++punkte) {
            wert = punkte;
            BerechneAbiErgebnis();
            if (AbiBedErfuellt())
                return punkte;
        }
        wert = alt;
        BerechneAbiErgebnis();
        throw Exception(t("Mindestpunktzahl muß <= 15 sein"));
    };

    // The colloquium goes first when no oral exam is open, when that exam has no date, or when the
    // colloquium is strictly earlier; on the same date the subject goes first.
    if (besondLL && BLLKolloqiumNull
        && (!naechste || naechste->terminNull || BLLKollTermin < naechste->termin)) {
        np = QStringLiteral("LL");
        npt = BLLKollTermin;
        mpz = suche(BLLKolloqium);
        return true;
    }
    if (!naechste)
        throw Exception(t("keine mdl. Prüfung ohne angegebene Punktzahl gefunden"));
    np = naechste->fach;
    npt = naechste->termin;
    mpz = suche(naechste->mdl);
    return true;
}

} // namespace orvik
