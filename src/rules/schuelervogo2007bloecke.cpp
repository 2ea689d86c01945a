// Regulation 2007: choice of the counted courses and block I.
#include "rules/schuelervogo2007.h"

#include "rules/echeck.h"
#include "rules/einbringsuche2005.h"
#include "rules/regelhilfen.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace orvik {

using regeln::t;
using regeln::gleichesFach;

namespace {
constexpr AbiBloeckeSet Block1 = {abBlock1};
constexpr FachKategorienSet KatNWInf = {fkPhysik, fkChemie, fkBiologie, fkInformatik};
constexpr QChar NBSP(0x00A0);
} // namespace

void TSchuelerVOGO2007::VerteileBloecke(const TAuswahlParameter&, std::uint8_t flag)
{
    // 1.
    BlockVerteilungInfoText.clear();
    FFaecher.Clear();
    for (TCheckKurs* k : Kurse)
        FFaecher.AddKurs(k);
    SetzeZaehlerZurueck(FFaecher);
    // 2.
    ZaehleVerpflichtungen2007(flag != 0);
    // 3. to 5.
    SchliesseBlockverteilungAb();
}

void TSchuelerVOGO2007::SchliesseBlockverteilungAb()
{
    PruefeBlockvorgaben();
    BerechneBlock1();
    QString& b = erg.AbiZeugnisBemerkungen;
    b.clear();
    if (IstKategorieUnterPFaechern(fkSport) && !SportAttest)
        b = t("In Sport enthält die Prüfung einen praktischen Teil (%1").arg(SportPraktisch, 2, 10, QLatin1Char('0'))
            + NBSP + t("Punkte).");
    HaengeFacharbeitAn(b);
    b += FFArbeitThema + t(" (%1").arg(FFArbeitLeistung, 2, 10, QLatin1Char('0')) + NBSP + t("Punkte)");
}

void TSchuelerVOGO2007::ZaehleVerpflichtungen2007(bool neueSpracheZuerst)
{
    FachKategorienSet d;
    const auto suche = [this](TEinbringSuche2005& s, FachKategorienSet kats) {
        for (int i = 0; i < FFaecher.Count(); ++i) {
            if (kats.contains(FFaecher.GetKategorie(i)))
                s.SucheFach(*FFaecher.GetKursListe(i));
        }
        return s.Gefunden();
    };
    // n courses of a set; the category used is added to D
    const auto zaehle = [&](std::initializer_list<int> hj, FachKategorienSet kats, const QString& text) {
        TEinbringSuche2005 s(*this, hj, Block1, Block1);
        if (!suche(s, kats))
            throw EZulassung(text);
        s.Einbringen();
        const FachKategorien kat = s.ErsteKategorie();
        d.include(kat);
        return kat;
    };
    const auto vier = [&](FachKategorienSet kats, const char* text) { return zaehle({0, 0, 0, 0}, kats, t(text)); };
    const auto zwei = [&](FachKategorienSet kats, const char* text) { return zaehle({0, 0}, kats, t(text)); };

    // 1. exam subjects
    for (int i = 0; i < 5; ++i) {
        TPFLeistungen* p = PF(i);
        TEinbringSuche2005 s(*this, {1, 2, 3, 4}, Block1, Block1, i < 3);
        if (!suche(s, FachKategorienSet{p->kategorie}))
            throw EZulassung((i < 3 ? t("Es konnten keine 4 Kurse im e-Niv.-Prüfungsfach ")
                                    : t("Es konnten keine 4 Kurse im g-Niv.-Prüfungsfach "))
                             + p->fach + t(" gefunden werden"));
        s.Einbringen();
        d.include(p->kategorie);
        MerkePruefungsfachKurse(p, s);
    }
    // 2.
    if (!d.contains(fkDeutsch))
        vier({fkDeutsch}, "Es konnten keine vier Kurse Deutsch eingebracht werden");
    if (!d.contains(fkMathematik))
        vier({fkMathematik}, "Es konnten keine vier Kurse Mathematik eingebracht werden");
    if ((d & KatNaturwissenschaften).isEmpty())
        vier(KatNaturwissenschaften, "Es konnten keine vier Kurse einer Naturwissenschaft eingebracht werden");
    // 3.
    if (FSchwerpunkt == swpNaturwissenschaftlich && (d & KatNWInf).count() < 2)
        vier(KatNWInf - d, "Es konnten keine vier Kurse einer weiteren Naturwissenschaft oder Informatik eingebracht werden");
    // 4. arts
    const bool kunstLF = PF(0)->kategorie == fkKunst || PF(1)->kategorie == fkKunst;
    if (FSchwerpunkt == swpMusischKuenstlerisch) {
        if (kunstLF && !d.contains(fkMusik) && !d.contains(fkDarstellSpiel))
            zwei({fkMusik, fkDarstellSpiel}, "Es konnten keine weiteren zwei Kurse in Musik oder Darstellendem Spiel eingebracht werden");
        else if (!kunstLF && !d.contains(fkKunst) && !d.contains(fkDarstellSpiel))
            zwei({fkKunst, fkDarstellSpiel}, "Es konnten keine weiteren zwei Kurse in Kunst oder Darstellendem Spiel eingebracht werden");
    } else if ((d & FachKategorienSet{fkKunst, fkMusik, fkDarstellSpiel}).isEmpty()) {
        zwei({fkKunst, fkMusik, fkDarstellSpiel}, "Es konnten keine zwei Kurse in Kunst, Musik oder Darstellendem Spiel eingebracht werden");
    }
    // 5. seminar subject: two consecutive courses around the term paper
    {
        const int h = FFacharbeitSem;
        TEinbringSuche2005 a(*this, {h - 1, h}, Block1, Block1);
        TEinbringSuche2005 b(*this, {h, h + 1}, Block1, Block1);
        if (h >= 2)
            suche(a, {fkSeminar});
        if (h <= 3)
            suche(b, {fkSeminar});
        if (a.Summe() >= b.Summe() && a.Summe() > 0)
            a.Einbringen();
        else if (b.Summe() == 0)
            throw EZulassung(t("Es konnten keine zwei aufeinanderfolgenden Kurse des Seminarfachs eingebracht werden"));
        else
            b.Einbringen();
    }
    // 6. foreign language
    const TFremdsprache* l = NeueFremdsprache();
    const FachKategorienSet ziel = (neueSpracheZuerst && l) ? FachKategorienSet{l->kategorie} : KatFremdsprachen;
    if ((ziel & d).isEmpty())
        vier(ziel, "Es konnten keine vier Kurse einer Fremdsprache eingebracht werden.");
    // 7.
    const int anzFS = (d & KatFremdsprachen).count();
    if (FSchwerpunkt == swpSprachlich && anzFS < 2) {
        vier(KatFremdsprachen - d, "Es konnten keine vier Kurse einer weiteren Fremdsprache eingebracht werden.");
    } else if ((FSchwerpunkt == swpGesellschaftlich || FSchwerpunkt == swpSportlich) && anzFS < 2
               && (d & KatNWInf).count() < 2) {
        if (l && !d.contains(l->kategorie))
            zwei({l->kategorie}, "Es konnten keine zwei Kurse der neuen Fremdsprache eingebracht werden");
        else
            zwei((KatFremdsprachen | KatNWInf) - d, "Es konnten keine zwei Kurse einer weiteren Fremdsprache, weiteren "
                                                    "Naturwissenschaft oder Informatik eingebracht werden");
    }
    // 8. a language begun in the E-phase (D stays)
    if (l && !d.contains(l->kategorie)) {
        TEinbringSuche2005 s(*this, {0, 0}, Block1, Block1);
        if (!suche(s, {l->kategorie}))
            throw EZulassung(t("Es konnten keine zwei Kurse einer neu begonnenen Fremdsprache eingebracht werden."));
        s.Einbringen();
    }
    // 9.
    ZaehleSozialfaecher(d, false, "Keine Kurse als Religionsersatz einbringbar.");
    // 10.
    FuelleBlock1(36, false);
}

void TSchuelerVOGO2007::LoescheBlockPunkte()
{
    erg.psblock1 = 0;
    erg.block1 = 0;
    erg.block2 = 0;
}

void TSchuelerVOGO2007::SetzeBlock1(int roh)
{
    erg.psblock1 = roh;
    erg.block1 = Block1Umrechnung(roh);
    if (erg.block1 < 200)
        throw EZulassung(t("In Block I wurden keine 200 Punkte erreicht"));
}

void TSchuelerVOGO2007::PruefeBlock1Kurse(int einfach, int mindEinfach, int doppelt, int mindDoppelt)
{
    if (einfach < mindEinfach)
        throw EZulassung(t("In Block I wurden keine %1 Kurse in einfacher Wertung mit mind. 5 Punkten eingebracht")
                             .arg(mindEinfach));
    if (doppelt < mindDoppelt)
        throw EZulassung(t("In Block I wurden keine %1 Kurse in zweifacher Wertung mit mind. 5 Punkten eingebracht")
                             .arg(mindDoppelt));
}

void TSchuelerVOGO2007::ZaehleBlock1MitLF(const int anzPF, int& roh, int& k1, int& k2, bool ohneNoteBest)
{
    const auto wert = [ohneNoteBest](const TCheckKurs* k) {
        return ohneNoteBest && (k->Null || k->note() < 0) ? 15 : k->note();
    };
    constexpr int Max = 64;
    std::array<std::array<TCheckKurs*, Max>, 3> lf{};
    std::array<int, 3> anzLF{};
    std::array<TCheckKurs*, Max> e{};
    int anzE = 0;
    for (TCheckKurs* k : Kurse) {
        if (!k->eingebracht().contains(abBlock1))
            continue;
        int i = -1;
        if (k->typ == ktENiv) {
            for (int j = 0; j < anzPF && i < 0; ++j) {
                if (gleichesFach(PF(j)->fach, k->v->fach))
                    i = j;
            }
        }
        if (i >= 0 && anzLF[static_cast<std::size_t>(i)] < Max)
            lf[static_cast<std::size_t>(i)][static_cast<std::size_t>(anzLF[static_cast<std::size_t>(i)]++)] = k;
        else if (i < 0 && anzE < Max)
            e[static_cast<std::size_t>(anzE++)] = k;
    }
    // a fifth course of an increased-level exam subject counts single
    for (std::size_t i = 0; i < static_cast<std::size_t>(anzPF); ++i) {
        if (anzLF[i] <= 4)
            continue;
        std::sort(lf[i].begin(), lf[i].begin() + anzLF[i], &TCheckSchueler::VergleicheNoteAuf);
        if (anzE < Max)
            e[static_cast<std::size_t>(anzE++)] = lf[i][0];
        std::copy(lf[i].begin() + 1, lf[i].begin() + anzLF[i], lf[i].begin());
        --anzLF[i];
    }
    roh = 0;
    k1 = 0;
    k2 = 0;
    for (std::size_t i = 0; i < static_cast<std::size_t>(anzPF); ++i) {
        for (int j = 0; j < anzLF[i]; ++j) {
            const int n = wert(lf[i][static_cast<std::size_t>(j)]);
            roh += 2 * n;
            k2 += n >= 5 ? 1 : 0;
        }
    }
    for (int j = 0; j < anzE; ++j) {
        const int n = wert(e[static_cast<std::size_t>(j)]);
        roh += n;
        k1 += n >= 5 ? 1 : 0;
    }
}

void TSchuelerVOGO2007::BerechneBlock1()
{
    // 1.
    LoescheBlockPunkte();
    // 2. to 4.
    int roh, e5, d2;
    ZaehleBlock1MitLF(2, roh, e5, d2);
    // 5., 6.
    SetzeBlock1(roh);
    PruefeBlock1Kurse(e5, 24, d2, 5);
}

// The conditions and block II come from the exam records alone and are the
// same in every attempt. Block I counts at most Block1Hoechstzahl() of the
// courses, each at most with its mark (15 while missing), twice when it is
// an increased-level course and one of its valences still open is that of
// one of the first three exam subjects. Where every passed attempt counts a
// course of each exam subject per half-year, a course that is the only one
// of that subject's category in the half-year is counted whatever its mark,
// and a half-year without such a course leaves no attempt that passes.
void TSchuelerVOGO2007::BereiteValenzSucheVor()
{
    TSchuelerVOGO2005::BereiteValenzSucheVor();
    const auto leistungsfach = [this](const TValenz* val) {
        for (int p = 0; p < 3 && val; ++p)
            if (gleichesFach(PF(p)->fach, val->fach))
                return true;
        return false;
    };
    m_grenzKurse.clear();
    m_grenzKurse.reserve(std::size_t(FAlleKurse.Count()));
    for (const TCheckKurs* k : FAlleKurse) {
        TGrenzKurs g;
        g.kurs = k;
        g.lfFest = leistungsfach(k->v);
        for (const TValenz* val : k->valenzen) {
            const bool lf = leistungsfach(val);
            g.lf.emplace_back(val, lf);
            g.lfOffen = g.lfOffen || lf;
            if (val)
                g.katOffen.include(val->kategorie);
        }
        m_grenzKurse.push_back(std::move(g));
    }
}

bool TSchuelerVOGO2007::LeistungsfachMoeglich(int j, int frei)
{
    const TGrenzKurs& g = m_grenzKurse[std::size_t(j)];
    if (g.lf.empty())
        return g.lfFest;
    if (j >= frei)
        return g.lfOffen;
    for (const auto& [val, lf] : g.lf)
        if (val == g.kurs->v)
            return lf;
    for (int p = 0; p < 3 && g.kurs->v; ++p)
        if (gleichesFach(PF(p)->fach, g.kurs->v->fach))
            return true;
    return false;
}

// The conditions and block II come from the exam records alone and are the
// same in every attempt. Block I counts at most Block1Hoechstzahl() of the
// courses, each at most with its mark (15 while missing), twice when it is
// an increased-level course and one of its valences still open is that of
// one of the first three exam subjects. Where every passed attempt counts a
// course of each exam subject per half-year, a course that is the only one
// of that subject's category in the half-year is counted whatever its mark,
// and a half-year without such a course leaves no attempt that passes.
bool TSchuelerVOGO2007::ValenzObergrenze(int frei, int& bedingungen, int& gesamtpunkte)
{
    const int n = FAlleKurse.Count();
    if (int(m_grenzKurse.size()) != n)
        BereiteValenzSucheVor();
    for (int j = 0; j < n; ++j)
        if (m_grenzKurse[std::size_t(j)].kurs != FAlleKurse[j])
            BereiteValenzSucheVor();
    // course j has (j < frei: in use; from frei on: some valence) a valence of the category
    const auto kategorieMoeglich = [&](int j, FachKategorien kat) {
        const TGrenzKurs& g = m_grenzKurse[std::size_t(j)];
        if (j < frei || g.lf.empty())
            return g.kurs->v && g.kurs->v->kategorie == kat;
        return g.katOffen.contains(kat);
    };
    std::vector<int>& werte = m_grenzWerte;
    werte.assign(std::size_t(n), 0);
    for (int j = 0; j < n; ++j) {
        const TCheckKurs* k = m_grenzKurse[std::size_t(j)].kurs;
        const int note = (k->Null || k->note() < 0) ? 15 : k->note();
        werte[std::size_t(j)] = (k->typ == ktENiv && LeistungsfachMoeglich(j, frei)) ? 2 * note : note;
    }
    bedingungen = AbiBedingungenToInt(bestErg.ErfuellteBedingungen);
    std::vector<char>& pflicht = m_grenzPflicht;
    pflicht.assign(std::size_t(n), 0);
    if (PruefungsfachKurseInBlock1()) {
        // per exam subject and half-year: the candidates and the last of them
        int anzahl[5][5] = {};
        int einziger[5][5] = {};
        for (int p = 0; p < 5; ++p) {
            const FachKategorien kat = PF(p)->kategorie;
            for (int j = 0; j < n; ++j) {
                const TCheckKurs* k = m_grenzKurse[std::size_t(j)].kurs;
                // the search for the exam subject's courses takes no mark 0, for P1 to P3 only increased level
                if (k->sem >= 1 && k->sem <= 4 && k->note() != 0 && (p >= 3 || k->lk) && kategorieMoeglich(j, kat)) {
                    ++anzahl[p][k->sem];
                    einziger[p][k->sem] = j;
                }
            }
            for (int hj = 1; hj <= 4; ++hj) {
                if (anzahl[p][hj] == 0) {
                    // no attempt of the branch can pass
                    gesamtpunkte = -1;
                    return true;
                }
                if (anzahl[p][hj] == 1)
                    pflicht[std::size_t(einziger[p][hj])] = 1;
            }
        }
    }
    int roh = 0, gezaehlt = 0;
    std::vector<int>& rest = m_grenzRest;
    rest.clear();
    for (int j = 0; j < n; ++j) {
        if (pflicht[std::size_t(j)]) {
            roh += std::max(0, werte[std::size_t(j)]);
            ++gezaehlt;
        } else {
            rest.push_back(werte[std::size_t(j)]);
        }
    }
    // the best frei2 of the rest
    const int frei2 = std::min(std::max(0, Block1Hoechstzahl() - gezaehlt), int(rest.size()));
    if (frei2 > 0 && frei2 < int(rest.size()))
        std::nth_element(rest.begin(), rest.begin() + (frei2 - 1), rest.end(), std::greater<int>());
    for (int j = 0; j < frei2; ++j)
        roh += std::max(0, rest[std::size_t(j)]);
    gesamtpunkte = Block1Umrechnung(roh) + bestErg.block2;
    return true;
}

} // namespace orvik
