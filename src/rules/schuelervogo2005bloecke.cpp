// Regulation 2005: choice of the counted courses, blocks I and II and the
// certificate remarks.
#include "rules/schuelervogo2005.h"

#include "rules/block1auffuellung.h"
#include "rules/echeck.h"
#include "rules/einbringsuche2005.h"
#include "rules/regelhilfen.h"

#include <algorithm>
#include <functional>
#include <memory>

namespace orvik {

using regeln::t;
using regeln::gleichesFach;

namespace {
// The block set used for nearly all searches below; the exam subjects in ZaehleVerpflichtungen are
// the exception and pass sets of their own.
constexpr AbiBloeckeSet Block1 = {abBlock1};
constexpr FachKategorienSet KatKunstMusikDS = {fkKunst, fkMusik, fkDarstellSpiel};
// The replacement group in ZaehleSozialfaecher for years before 2016; from 2016 on KatReliWNPhilo,
// which also admits both religion categories, takes its place.
constexpr FachKategorienSet KatPhiloWN = {fkPhilosophie, fkWerteNormen};
constexpr FachKategorienSet KatReliWNPhilo = {fkKathReligion, fkEvReligion, fkPhilosophie, fkWerteNormen};
} // namespace

// Starts the line for the Facharbeit. The separator goes in only when a remark, such as the one on
// Sport, is already there, so the text never begins with an empty line. The caller appends the
// topic.
void TSchuelerVOGO2005::HaengeFacharbeitAn(QString& bemerkungen) const
{
    if (!bemerkungen.isEmpty())
        bemerkungen += QChar(InfoZeilenTrenner);
    bemerkungen += t("Thema und Ergebnis der Facharbeit: ");
}

// ---- the two runs ----------------------------------------------------------------

void TSchuelerVOGO2005::VerteileBloecke(const TAuswahlParameter&, std::uint8_t)
{
    // Both errors are kept as copies because a caught exception ends with its handler, while the
    // decision needs the outcome of both runs.
    std::unique_ptr<ECheck> e1;
    std::unique_ptr<ECheck> e2;
    int b = 0;
    try {
        // Each run resets the counters and writes into the same erg and the same courses, so the
        // object holds the outcome of the latest run only. That is why the total is saved in b
        // before the second run overwrites it.
        WaehleEinzubringendeKurse(true);
        b = erg.block1;
    } catch (const ECheck& e) {
        e1 = e.Duplicate();
    }
    try {
        WaehleEinzubringendeKurse(false);
    } catch (const ECheck& e) {
        e2 = e.Duplicate();
    }
    if (!e1) {
        // The first run is repeated when the second failed or gave fewer points, since its marks
        // are gone by now. With 410 and then 405 points it runs again; with 410 twice the second
        // result simply stays.
        if (e2 || erg.block1 < b)
            WaehleEinzubringendeKurse(true);
        return;
    }
    // Only the second run succeeded, and its result is still in place.
    if (!e2)
        return;
    // Both runs failed. Different reasons are joined into one message; if type and text agree, the
    // error is raised once instead of being shown twice.
    if (typeid(*e1) != typeid(*e2) || e1->message() != e2->message())
        throw EZulassung(t("1: ") + e1->message() + t(" 2: ") + e2->message());
    e1->Raise();
}

// ---- one run --------------------------------------------------------------------

void TSchuelerVOGO2005::WaehleEinzubringendeKurse(bool mitNeuerSprache)
{
    // 1.
    BlockVerteilungInfoText.clear();
    // The subject list is rebuilt from Kurse in every run and must be filled before the counters
    // are reset, because the reset works on it. The later steps depend on this order: obligations
    // mark the courses, and the two checks then read those marks.
    FFaecher.Clear();
    for (TCheckKurs* k : Kurse)
        FFaecher.AddKurs(k);
    SetzeZaehlerZurueck(FFaecher);
    // 2.
    ZaehleVerpflichtungen(mitNeuerSprache);
    // 3.
    PruefeBlockvorgaben();
    // 4.
    PruefeBlockSummen();
    // 5.
    erg.AbiZeugnisBemerkungen =
        IstKategorieUnterPFaechern(fkSport) ? t("In Sport enthält die Prüfung einen praktischen Teil.") : QString();
    HaengeFacharbeitAn(erg.AbiZeugnisBemerkungen);
    // The topic may contain '#' characters; each one becomes a blank in the certificate text.
    erg.AbiZeugnisBemerkungen += QString(FFArbeitThema).replace(QLatin1Char('#'), QLatin1Char(' '));
}

void TSchuelerVOGO2005::MerkePruefungsfachKurse(TPFLeistungen* p, const TEinbringSuche2005& s)
{
    // Cleared first so that a pointer from an earlier run does not survive when no course of
    // half-year 4 was chosen.
    p->erg.semester4kurs = nullptr;
    int summe = 0;
    for (int j = 0; j < s.AnzGewaehlt(); ++j) {
        summe += s.Gewaehlt(j)->note();
        if (s.Gewaehlt(j)->sem == 4)
            p->erg.semester4kurs = s.Gewaehlt(j);
    }
    // Dividing by 4.0 keeps the fraction: 11, 12, 10 and 9 points add up to 42 and give 10.5.
    p->erg.semdurchschnitt = summe / 4.0;
}

void TSchuelerVOGO2005::PruefeBlockvorgaben()
{
    // Runs after the obligations, because only then is it known which courses were counted. It
    // matters only for manual choice: a course with a preset block that ended up in no block stops
    // the run. The preset is tested for presence, not compared with the block reached.
    if (!automatikBloecke) {
        for (const TCheckKurs* k : Kurse) {
            if (!k->blockvorgabe.isEmpty() && k->eingebracht().isEmpty())
                throw EZulassung(t("Der Kurs %1 im Halbjahr %2 kann nicht mehr eingebracht werden").arg(k->kuerzel).arg(k->sem));
        }
    }
}

// Marks courses obligation by obligation and throws EZulassung at the first one that cannot be
// met. F selects how a newly begun foreign language is treated: with true it is tried first as a
// full four-course language, with false it is handled last and needs just two courses from
// half-years 3 and 4.
void TSchuelerVOGO2005::ZaehleVerpflichtungen(bool F)
{
    const bool ohneSem4P4 = besondLL;
    const auto fachSuche = [this](TEinbringSuche2005& s, const QString& fach) {
        // A subject missing from the list is no error here; the search is then simply asked for
        // its result without having been given any courses, and the caller supplies the message.
        if (TKursListe* kl = FFaecher.FindFach(fach))
            s.SucheFach(*kl);
        return s.Gefunden();
    };
    // Counts one exam subject and stores its average and its course of half-year 4. The index i
    // starts at 0, so PF(3) is the fourth exam subject.
    const auto pruefungsfach = [&](int i, std::initializer_list<int> hj, AbiBloeckeSet b13, AbiBloeckeSet b4,
                                   bool nurLK, bool ohneSem4, const char* text) {
        TPFLeistungen* p = PF(i);
        TEinbringSuche2005 s(*this, hj, b13, b4, nurLK, true, ohneSem4);
        if (!fachSuche(s, p->fach))
            throw EZulassung(t(text) + p->fach + t(" gefunden werden"));
        s.Einbringen();
        MerkePruefungsfachKurse(p, s);
    };
    // four courses of a group; the category used
    const auto vier = [&](FachKategorienSet kats, const char* text) -> FachKategorien {
        // An exam subject of the group settles the obligation, since its courses were already
        // counted above. Its category is still returned, so that the caller can exclude it from a
        // further search.
        for (int i = 0; i < 5; ++i) {
            if (kats.contains(PF(i)->kategorie))
                return PF(i)->kategorie;
        }
        TEinbringSuche2005 s(*this, {0, 0, 0, 0}, Block1, Block1, false, true);
        if (!SucheKategorien(s, kats))
            throw EZulassung(t(text));
        s.Einbringen();
        return s.ErsteKategorie();
    };
    const auto zwei = [&](FachKategorienSet kats, const char* text) {
        // As with vier, an exam subject from the group makes the search unnecessary.
        if (IstKategorieMengeUnterPFaechern(kats))
            return;
        TEinbringSuche2005 s(*this, {0, 0}, Block1, Block1, false, true);
        if (!SucheKategorien(s, kats))
            throw EZulassung(t(text));
        s.Einbringen();
    };

    // 1. to 3. exam subjects
    for (int i = 0; i < 2; ++i)
        pruefungsfach(i, {1, 2, 3, 4}, {abBlock2}, {abBlock2, abBlock3}, true, false,
                      "Es konnten keine 4 Kurse im e-Niv.-Prüfungsfach ");
    pruefungsfach(2, {1, 2, 3, 4}, Block1, {abBlock1, abBlock3}, true, false,
                  "Es konnten keine 4 Kurse im e-Niv.-Prüfungsfach ");
    // With besondLL the fourth exam subject brings in only half-years 1 to 3, so neither the
    // half-year list nor the block sets contain anything special for half-year 4.
    if (besondLL)
        pruefungsfach(3, {1, 2, 3}, Block1, Block1, false, ohneSem4P4, "Es konnten keine 3 Kurse im g-Niv.-Prüfungsfach ");
    else
        pruefungsfach(3, {1, 2, 3, 4}, Block1, {abBlock3}, false, false, "Es konnten keine 4 Kurse im g-Niv.-Prüfungsfach ");
    pruefungsfach(4, {1, 2, 3, 4}, Block1, {abBlock3}, false, false, "Es konnten keine 4 Kurse im g-Niv.-Prüfungsfach ");

    // 4.
    vier({fkDeutsch}, "Es konnten keine vier Kurse Deutsch eingebracht werden");
    vier({fkMathematik}, "Es konnten keine vier Kurse Mathematik eingebracht werden");
    // The category found is kept because the focus on natural sciences needs a second, different
    // one. Taking nw out of the set stops the same science from meeting both obligations, and
    // Informatik is admitted only for this second one.
    const FachKategorien nw = vier(KatNaturwissenschaften, "Es konnte keine vier Kurse einer Naturwissenschaft eingebracht werden");
    if (FSchwerpunkt == swpNaturwissenschaftlich)
        vier((KatNaturwissenschaften | FachKategorienSet{fkInformatik}) - FachKategorienSet{nw},
             "Es konnte keine vier Kurse einer weiteren Naturwissenschaft oder Informatik eingebracht werden");
    // 5.
    zwei(KatKunstMusikDS, "Es konnten keine zwei Kurse in Kunst, Musik oder Darstellendem Spiel eingebracht werden");

    // 6. foreign languages
    const int r = FSchwerpunkt == swpSprachlich ? 2 : 1;
    // d holds the language categories already dealt with, n the number that count towards the
    // required r. Two exam subjects of the same category raise n only once. Example: with the
    // linguistic focus r is 2, so one language among the exam subjects leaves one more to be
    // found.
    FachKategorienSet d;
    int n = 0;
    for (int i = 0; i < 5; ++i) {
        if (KatFremdsprachen.contains(PF(i)->kategorie) && !d.contains(PF(i)->kategorie)) {
            d.include(PF(i)->kategorie);
            ++n;
        }
    }
    const TFremdsprache* l = NeueFremdsprache();
    const auto zweiNeue = [&] {
        TEinbringSuche2005 s(*this, {3, 4}, Block1, Block1, false, true);
        if (!fachSuche(s, l->fach()))
            throw EZulassung(t("Es konnten keine zwei Kurse der neu begonnenen Fremdsprache eingebracht werden."));
        s.Einbringen();
        // The new language enters d but n stays as it is: two courses do not meet the four-course
        // obligation. The loop below must still find its r languages, and it can no longer pick
        // this one.
        d.include(l->kategorie);
    };
    const char* const textNeue = "Es konnten keine vier Kurse einer neuen Fremdsprache eingebracht werden.";
    if (F && l && !d.contains(l->kategorie)) {
        bool vierGezaehlt = false;
        // Failing to find four courses is expected here and falls back to two courses. Only if
        // that fails too does an error leave the method.
        try {
            vier({l->kategorie}, textNeue);
            vierGezaehlt = true;
        } catch (const EZulassung&) {
            zweiNeue();
        }
        if (vierGezaehlt) {
            d.include(l->kategorie);
            ++n;
        }
    }
    while (n < r) {
        // Removing d guarantees a different language in each pass. As the languages of all exam
        // subjects are in d, the shortcut in vier cannot apply, so four courses are really
        // searched for, or the run ends with an error.
        d.include(vier(KatFremdsprachen - d, textNeue));
        ++n;
    }
    // Comes after the loop on purpose: if the loop has already taken the new language with four
    // courses, it is in d and the two extra courses are not needed.
    if (!F && l && !d.contains(l->kategorie))
        zweiNeue();

    // 7.
    ZaehleSozialfaecher(PFKategorien(), true, "interner Fehler in NichtReligionSpezialOptimierung");
    // 8.
    FuelleBlock1(22, true);
}

FachKategorienSet TSchuelerVOGO2005::PFKategorien()
{
    FachKategorienSet kats;
    for (int i = 0; i < 5; ++i)
        kats.include(PF(i)->kategorie);
    return kats;
}

// Passes every subject of the given categories to the same search object, so the result is drawn
// from the whole group and not from the first matching subject. Nothing is counted until the
// caller calls Einbringen.
bool TSchuelerVOGO2005::SucheKategorien(TEinbringSuche2005& s, FachKategorienSet kats)
{
    for (int i = 0; i < FFaecher.Count(); ++i) {
        if (kats.contains(FFaecher.GetKategorie(i)))
            s.SucheFach(*FFaecher.GetKursListe(i));
    }
    return s.Gefunden();
}

// Covers politics, history and the group of religion, philosophy and values and norms. Categories
// in gedeckt, which ZaehleVerpflichtungen fills from the exam subjects, need no further courses.
// With religious education the three parts are searched one after another; without it a
// replacement subject is tried first, and ZaehleFeldBOhneReligion takes over if there is none.
void TSchuelerVOGO2005::ZaehleSozialfaecher(FachKategorienSet gedeckt, bool neueSprache, const char* textErsatz,
                                            int jahr, bool ohnePolitikGeschichte)
{
    const auto istGedeckt = [gedeckt](FachKategorienSet kats) { return !(kats & gedeckt).isEmpty(); };
    const auto zwei = [&](FachKategorienSet kats, const char* text) {
        if (istGedeckt(kats))
            return;
        TEinbringSuche2005 s(*this, {0, 0}, Block1, Block1, false, neueSprache);
        if (!SucheKategorien(s, kats))
            throw EZulassung(t(text));
        s.Einbringen();
    };
    const char* const textPolitik = "Es konnten keine zwei Kurse Politik eingebracht werden";
    const char* const textGeschichte = "Es konnten keine zwei Kurse Geschichte eingebracht werden";

    if (religionsunterricht) {
        if (!ohnePolitikGeschichte) {
            zwei({fkPolitik}, textPolitik);
            zwei({fkGeschichte}, jahr == 2012 ? "Es konn1ten keine zwei Kurse Geschichte eingebracht werden" : textGeschichte);
        }
        if (istGedeckt(KatReliWNPhilo))
            return;
        if (jahr >= 2012)
            ZaehleReligionOhneHalbjahre(neueSprache);
        else
            ZaehleReligionNachHalbjahren(neueSprache);
        return;
    }

    const FachKategorienSet katErsatz = jahr >= 2016 ? KatReliWNPhilo : KatPhiloWN;
    bool ersatz = istGedeckt(katErsatz);
    if (!ersatz) {
        TEinbringSuche2005 s(*this, {0, 0}, Block1, Block1, false, neueSprache);
        // Failure is no error at this point. Nothing has been counted yet, so the combined search
        // at the end can still choose freely among history, politics and task field B.
        if (SucheKategorien(s, katErsatz)) {
            s.Einbringen();
            ersatz = true;
        }
    }
    if (ersatz) {
        if (ohnePolitikGeschichte)
            return;
        zwei({fkPolitik}, textPolitik);
        zwei({fkGeschichte}, textGeschichte);
        return;
    }
    ZaehleFeldBOhneReligion(gedeckt, neueSprache, textErsatz, jahr);
}

// From 2012 on: religion, philosophy or values and norms without half-year conditions.
void TSchuelerVOGO2005::ZaehleReligionOhneHalbjahre(bool neueSprache)
{
    // three tries without half-year conditions
    TEinbringSuche2005 a(*this, {0, 0}, Block1, Block1, false, neueSprache);
    TEinbringSuche2005 b(*this, {0, 0}, Block1, Block1, false, neueSprache);
    TEinbringSuche2005 c(*this, {0, 0}, Block1, Block1, false, neueSprache);
    SucheKategorien(a, KatReligion);
    SucheKategorien(b, {fkPhilosophie});
    SucheKategorien(c, {fkWerteNormen});
    TEinbringSuche2005* beste = c.Summe() > a.Summe() ? &c : &a;
    if (b.Summe() > beste->Summe())
        beste = &b;
    // A total of 0 means that none of the three searches has anything to offer.
    if (beste->Summe() == 0)
        throw EZulassung(
            t("Es konnten keine zwei Kurse in Religion, Werte und Normen oder Philosophie eingebracht werden"));
    beste->Einbringen();
}

// Before 2012: the same, where courses only in half-years 1 and 2 must be
// searched there.
void TSchuelerVOGO2005::ZaehleReligionNachHalbjahren(bool neueSprache)
{
    // countable courses of a set: none, only in half-years 1 and 2, only in 3 and 4
    const auto lage = [this](FachKategorienSet kats, bool& nur12, bool& nur34) {
        bool da = false;
        nur12 = true;
        nur34 = true;
        for (const TCheckKurs* k : Kurse) {
            if (!kats.contains(k->v->kategorie) || !k->eingebracht().isEmpty() || k->note() == 0
                || !KannEingebrachtWerden(k, Block1))
                continue;
            da = true;
            nur12 = nur12 && k->sem <= 2;
            nur34 = nur34 && k->sem >= 3;
        }
        // Without courses both flags would still be true from their initial value; da turns them
        // off for an empty group.
        nur12 = nur12 && da;
        nur34 = nur34 && da;
    };
    const auto versuch = [&](TEinbringSuche2005& s12, TEinbringSuche2005& s, FachKategorienSet x,
                             FachKategorienSet y, FachKategorienSet z) -> TEinbringSuche2005* {
        bool x12, x34, y12, y34, z12, z34;
        lage(x, x12, x34);
        lage(y, y12, y34);
        lage(z, z12, z34);
        // Group x is dropped when it exists only in half-years 1 and 2 while one of the other
        // groups exists only in 3 and 4. If x has only early courses but no such rival, the search
        // fixed to half-years 1 and 2 is used; otherwise the open one.
        if (x12 && (y34 || z34))
            return nullptr;
        TEinbringSuche2005& w = x12 ? s12 : s;
        return SucheKategorien(w, x) ? &w : nullptr;
    };
    // Every group gets two searches of its own because versuch returns a pointer to one of them,
    // and all candidates must stay alive until the best is counted.
    TEinbringSuche2005 a12(*this, {1, 2}, Block1, Block1, false, neueSprache);
    TEinbringSuche2005 a(*this, {0, 0}, Block1, Block1, false, neueSprache);
    TEinbringSuche2005 b12(*this, {1, 2}, Block1, Block1, false, neueSprache);
    TEinbringSuche2005 b(*this, {0, 0}, Block1, Block1, false, neueSprache);
    TEinbringSuche2005 c12(*this, {1, 2}, Block1, Block1, false, neueSprache);
    TEinbringSuche2005 c(*this, {0, 0}, Block1, Block1, false, neueSprache);
    const FachKategorienSet philo{fkPhilosophie};
    const FachKategorienSet wn{fkWerteNormen};
    TEinbringSuche2005* beste = versuch(a12, a, KatReligion, philo, wn);
    TEinbringSuche2005* dritte = versuch(c12, c, wn, philo, KatReligion);
    // The attempts are compared in the order religion, values and norms, philosophy, and a later
    // one must be strictly better. Ties therefore go to the earlier group, as in the variant
    // without half-year conditions.
    if (dritte && (!beste || dritte->Summe() > beste->Summe()))
        beste = dritte;
    TEinbringSuche2005* zweite = versuch(b12, b, philo, KatReligion, wn);
    if (zweite && (!beste || zweite->Summe() > beste->Summe()))
        beste = zweite;
    if (!beste)
        throw EZulassung(t("Es konnten keine zwei Kurse in Religion, Werte und Normen oder Philosophie eingebracht werden"));
    beste->Einbringen();
}

// No religion and no replacement: history, politics and two courses of task
// field B together, the best total of all pairings.
void TSchuelerVOGO2005::ZaehleFeldBOhneReligion(FachKategorienSet gedeckt, bool neueSprache, const char* textErsatz,
                                                int jahr)
{
    constexpr int Max = 16;
    const auto sammle = [this](FachKategorien kat, std::array<TCheckKurs*, Max>& ks) {
        // Only unmarked courses are collected. The clean-up in paare relies on this, since it
        // resets the mark to empty instead of restoring an older value. At most Max courses are
        // taken per category.
        int m = 0;
        for (TCheckKurs* k : Kurse) {
            if (k->v->kategorie == kat && k->eingebracht().isEmpty() && k->note() != 0 && m < Max)
                ks[static_cast<std::size_t>(m++)] = k;
        }
        return m;
    };
    std::array<TCheckKurs*, Max> g{};
    std::array<TCheckKurs*, Max> p{};
    const bool mitG = !gedeckt.contains(fkGeschichte);
    const bool mitP = !gedeckt.contains(fkPolitik) && !BFachUnterPFaechern();
    const int anzG = mitG ? sammle(fkGeschichte, g) : 0;
    const int anzP = mitP ? sammle(fkPolitik, p) : 0;
    // Eight places are enough: up to four courses from the two pairs plus the two from the field B
    // search.
    std::array<TCheckKurs*, 8> beste{};
    int anzBeste = 0;
    int besteSumme = -1;
    const auto paare = [&](const std::array<TCheckKurs*, Max>& ks, int anz, bool mit, const auto& weiter) {
        // A part that is not required still calls weiter once, with null pointers, so the other
        // part is tried nevertheless. A required part without a usable pair never calls it, which
        // leaves besteSumme at -1 and leads to the error below.
        if (!mit) {
            weiter(nullptr, nullptr);
            return;
        }
        for (int i = 0; i < anz; ++i) {
            for (int j = i + 1; j < anz; ++j) {
                TCheckKurs* x = ks[static_cast<std::size_t>(i)];
                TCheckKurs* y = ks[static_cast<std::size_t>(j)];
                if (!gleichesFach(x->v->fach, y->v->fach) || !KannEingebrachtWerden(x, Block1))
                    continue;
                // x is marked before y is tested, and both stay marked while weiter runs, so that
                // the test and the inner searches see the state as if the pair were already
                // chosen. Both marks are removed again before the next pair.
                x->setEingebracht(Block1);
                if (KannEingebrachtWerden(y, Block1)) {
                    y->setEingebracht(Block1);
                    weiter(x, y);
                    y->setEingebracht({});
                }
                x->setEingebracht({});
            }
        }
    };
    const auto istPF = [this](const QString& fach) {
        for (int i = 0; i < 5; ++i) {
            if (gleichesFach(PF(i)->fach, fach))
                return true;
        }
        return false;
    };
    paare(g, anzG, mitG, [&](TCheckKurs* g1, TCheckKurs* g2) {
        paare(p, anzP, mitP, [&](TCheckKurs* p1, TCheckKurs* p2) {
            const TEinbringSuche2005* bestB = nullptr;
            TEinbringSuche2005 s12(*this, {1, 2}, Block1, Block1, false, neueSprache);
            TEinbringSuche2005 s23(*this, {2, 3}, Block1, Block1, false, neueSprache);
            TEinbringSuche2005 s34(*this, {3, 4}, Block1, Block1, false, neueSprache);
            TEinbringSuche2005 s00(*this, {0, 0}, Block1, Block1, false, neueSprache);
            // from 2012 on one search without half-year requirement
            const std::initializer_list<TEinbringSuche2005*> versuche2005 = {&s12, &s23, &s34};
            const std::initializer_list<TEinbringSuche2005*> versuche2012 = {&s00};
            // Before 2012 the two field B courses must lie in half-years 1 and 2, 2 and 3, or 3
            // and 4, hence three searches; the best one is kept. Exam subjects are left out.
            for (TEinbringSuche2005* s : jahr >= 2012 ? versuche2012 : versuche2005) {
                for (int i = 0; i < FFaecher.Count(); ++i) {
                    if (FFaecher.GetAufgabenfeld(i) == QLatin1String("B") && !istPF(FFaecher.Key(i)))
                        s->SucheFach(*FFaecher.GetKursListe(i));
                }
                if (s->Gefunden() && (!bestB || s->Summe() > bestB->Summe()))
                    bestB = s;
            }
            if (!bestB)
                return;
            // The combination is judged by its total, not by its parts: a weaker history pair may
            // win if it allows a better choice elsewhere. On equal totals the combination found
            // first remains.
            int summe = bestB->Summe();
            for (const TCheckKurs* k : {g1, g2, p1, p2})
                summe += k ? k->note() : 0;
            if (summe <= besteSumme)
                return;
            besteSumme = summe;
            anzBeste = 0;
            // The courses themselves are copied to beste because the searches exist only during
            // this call. Null pointers of a part that is not required are skipped.
            for (TCheckKurs* k : {g1, g2, p1, p2}) {
                if (k)
                    beste[static_cast<std::size_t>(anzBeste++)] = k;
            }
            for (int j = 0; j < bestB->AnzGewaehlt(); ++j)
                beste[static_cast<std::size_t>(anzBeste++)] = bestB->Gewaehlt(j);
        });
    });
    if (besteSumme < 0)
        throw EZulassung(t(textErsatz));
    // All temporary marks are gone by now, so this sets the final ones.
    for (int j = 0; j < anzBeste; ++j)
        beste[static_cast<std::size_t>(j)]->setEingebracht(Block1);
}

void TSchuelerVOGO2005::FuelleBlock1(const int Ziel, bool regeln2005, bool regeln2016)
{
    if (regeln2016 && FAnzBlock1 > Ziel)
        throw EZulassung(t("Diese Wahl ist so nicht möglich, denn es dürfen nicht mehr als ") + QString::number(Ziel)
                         + t(" Kurse in Block I eingebracht werden"));
    TBlock1Auffuellung::PruefeAnzahl(*this, Ziel);
    TBlock1Auffuellung a;
    a.Ziel = Ziel;
    a.Variabel = regeln2005 ? KatFremdsprachen | FachKategorienSet{fkSport, fkSeminar} : FachKategorienSet{fkSport};
    const bool p4FS = !regeln2005 || KatFremdsprachen.contains(PF(3)->kategorie);
    // The subject list is handed over only under the 2005 rules and only if the fourth exam
    // subject is not a foreign language; otherwise the pointer stays null.
    a.SprachFaecher = p4FS ? nullptr : &FFaecher;
    // Sport is limited to 3 courses, or 5 if it is an exam subject.
    a.MaxSport = IstKategorieUnterPFaechern(fkSport) ? 5 : 3;
    const QString& sp11 = FSprache11->fach();
    // Applies only if a language is entered and it is not itself the fourth exam subject.
    a.MitSprache11 = regeln2005 && !sp11.isEmpty() && !gleichesFach(PF(3)->fach, sp11);
    a.Seminar2005 = regeln2005;
    a.Seminar2016 = regeln2016;
    a.Fuelle(*this);
}

// Adds up both blocks from the marks on the courses and then tests the minimums. The totals are
// reset first because the method runs once per attempt. The order of the tests decides which
// message appears if several minimums are missed.
void TSchuelerVOGO2005::PruefeBlockSummen()
{
    erg.block1 = 0;
    erg.block2 = 0;
    int a = 0;
    int b = 0;
    for (const TCheckKurs* k : Kurse) {
        const AbiBloeckeSet bl = k->eingebracht();
        if (bl.contains(abBlock1)) {
            erg.block1 += k->note();
            // A course with 4 points adds to the total but not to the 18 courses required.
            a += k->note() >= 5 ? 1 : 0;
        }
        if (bl.contains(abBlock2)) {
            // Courses of half-years 1 to 3 count double in block II, the one of half-year 4 once.
            // A subject with 10 points throughout gives 3 times 20 plus 10, that is 70.
            erg.block2 += k->sem == 4 ? k->note() : 2 * k->note();
            if (k->sem <= 3 && k->note() >= 5)
                ++b;
        }
    }
    // The limits are inclusive: exactly 110 points, 18 courses, 70 points and 4 courses pass.
    if (erg.block1 < 110)
        throw EZulassung(t("In Block I wurden keine 110 Punkte erreicht"));
    if (a < 18)
        throw EZulassung(t("In Block I wurden keine 18 Kurse mit mind. 5 Punkten eingebracht"));
    if (erg.block2 < 70)
        throw EZulassung(t("In Block II wurden keine 70 Punkte erreicht"));
    if (b < 4)
        throw EZulassung(t("In Block II wurden keine 4 Kurse mit erweitertem Niveau der ersten 3 Halbjahre mit mind. "
                           "5 Punkte gefunden"));
}

} // namespace orvik
