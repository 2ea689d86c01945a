// Regulation 2016: exam subjects, variable block I with the early warning,
// language certificates.
#include "rules/schuelervogo2016.h"

#include "domain/rulesettings.h"
#include "rules/echeck.h"
#include "rules/regelhilfen.h"
#include "rules/versueberpschueler2016.h"

namespace orvik {

using regeln::t;

namespace {
// PruefePruefungsfaecher picks the entry by the numeric value of FSchwerpunkt, so the order must
// follow the enum TSchwerpunkt. An index outside 0 to 5 falls back to "ohne".
const char* const SchwerpunktNamen[] = {"ohne",
                                        "sprachlichen",
                                        "musisch-künstlerischen",
                                        "gesellschaftlichen",
                                        "mathematisch-naturwissenschaftlichen",
                                        "sportlichen"};

// Year-10 mark at most 4, or both preparatory-course marks at most 4 (a
// missing preparatory mark never passes); the year-10 mark is asked for
// (and reported when missing) unless the preparatory course stands in.
bool Note10OderVorkursOk(const TFremdsprache* fs)
{
    // One preparatory mark alone counts as no preparatory course, so CheckNote10 is then called.
    const bool vorkurs = fs->noteVorkurs1 && fs->noteVorkurs2;
    if (fs->note10 || !vorkurs) {
        // A failed year-10 mark does not end the check: with note10 = 5 and preparatory marks 3
        // and 4 the last line still returns true.
        if (fs->CheckNote10() <= 4)
            return true;
    }
    // vorkurs stands first so that the two marks are dereferenced only when both exist.
    return vorkurs && *fs->noteVorkurs1 <= 4 && *fs->noteVorkurs2 <= 4;
}

constexpr FachKategorienSet KatNSMaDe = KatNaturwissenschaften | KatFremdsprachen
    | FachKategorienSet{fkDeutsch, fkMathematik};
} // namespace

std::unique_ptr<TVersUeberpSchueler> TSchuelerVOGO2016::ErzeugeVersUeberpSchueler() const
{
    return std::make_unique<TVersUeberpSchueler2016>();
}

// ---- block I ------------------------------------------------------------------------

int TSchuelerVOGO2016::Block1Umrechnung(int roh) const
{
    // raw * 40 / (E + 12), a half going upwards
    const int nenner = KurseEinzubringen() + 12;
    // Doubling both sides turns the integer division into rounding. With E = 36 the divisor is 48,
    // and raw 603 gives (48240 + 48) / 96 = 503, where the exact value is 502.5.
    return (roh * 80 + nenner) / (2 * nenner);
}

// Multiplying before dividing keeps the fraction alive until the end. e = 32 gives 640 / 100 = 6
// and so 26 courses, e = 36 gives 7 and so 29.
int TSchuelerVOGO2016::MindestKurse5Punkte(int e)
{
    // at most a fifth of the counted courses (the fraction dropped) below 5 points
    return e - e * 20 / 100;
}

// Clears the old block points, counts the courses, stores the new points and then checks the two
// minimum counts. The points are stored before either exception can be thrown, so a refused
// admission still leaves the computed block behind.
void TSchuelerVOGO2016::BerechneBlock1()
{
    LoescheBlockPunkte();
    // AktZeitPunkt must be filled before this call. With its initial value zpJahrgAng the range
    // test relies on the order of the enum ZeitPunkte, as do all values between zpWahlen and
    // zpSem4.
    const bool prognose = AktZeitPunkt >= zpWahlen && AktZeitPunkt <= zpSem4;
    // While half-years are open a course without a mark yet counts with the
    // best mark it can still get; a given 0 counts as 0.
    int roh, k1, k2;
    // The three variables have no start value and get theirs here. The checks below use k2 as the
    // number of courses with at least 5 points in the first three exam subjects and k1 as the
    // number in the other courses.
    ZaehleBlock1(roh, k1, k2, prognose);
    SetzeBlock1(roh);
    const int e = KurseEinzubringen();
    const int n = MindestKurse5Punkte(e);
    // Tested before the total, so when both counts are too low the message names the first three
    // exam subjects.
    if (k2 < 9)
        throw EZulassung(t("In Block I können keine 9 Kurse im ersten, zweiten und dritten Prüfungsfach mit mindestens "
                           "05 Punkten eingebracht werden"));
    // With e = 32 the limit is 26: k1 = 15 and k2 = 10 make 25 and are refused, one more course
    // passes. The time point changes only the text of the refusal and how open courses were
    // counted.
    if (k1 + k2 < n) {
        if (prognose)
            throw EZulassung(t("Bei diesem Notenbild ist eine Zulassung zum Abitur nicht mehr möglich. Auch nach "
                               "Abschluss der fehlenden Semester können nicht mehr genügend Kurse mit mindestens 05 "
                               "Punkten eingebracht werden"));
        throw EZulassung(t("In Block I wurden weniger als %1 von %2 Kursen mit mindestens 05 Punkten eingebracht")
                             .arg(n)
                             .arg(e));
    }
}

// ---- exam subjects --------------------------------------------------------------------------

bool TSchuelerVOGO2016::IstPKombinationZulaessig(const TPFLeistungen* erste, const TPFLeistungen* zweite,
                                                 const TPFLeistungen* dritte, TSchwerpunkt swp)
{
    // The parameters are in the order P1, P2, P3, and swapping P1 and P2 can change the answer.
    // The third subject matters for swpGesellschaftlich alone.
    const FachKategorien a = erste->kategorie;
    const FachKategorien b = zweite->kategorie;
    const FachKategorien c = dritte->kategorie;
    const FachKategorienSet nsMa = KatNaturwissenschaften | FachKategorienSet{fkMathematik};
    switch (swp) {
    case swpSprachlich: return KatFremdsprachen.contains(a) && (KatFremdsprachen.contains(b) || b == fkDeutsch);
    case swpMusischKuenstlerisch: return (a == fkKunst || a == fkMusik) && (b == fkDeutsch || b == fkMathematik);
    case swpGesellschaftlich:
        // History must be P1 here. P2 comes from the sciences, foreign languages, German or
        // mathematics.
        if (a != fkGeschichte || !KatNSMaDe.contains(b))
            return false;
        // At the evening school P3 comes from the same set as P2, so the second subject of the
        // focus is not demanded there.
        if (SchulArt == saAbendGymnasium)
            return KatNSMaDe.contains(c);
        return (FachKategorienSet{fkPolitik, fkErdkunde, fkPhilosophie} | KatReligion).contains(c);
    // Computer science counts as P2 but not as P1: mathematics with computer science passes, the
    // reverse order does not.
    case swpNaturwissenschaftlich: return nsMa.contains(a) && (nsMa.contains(b) || b == fkInformatik);
    // With FBenutzeErsatzfach set, the category of P1 is not looked at, and the test rests on P2
    // being a science.
    case swpSportlich: return (a == fkSport || FBenutzeErsatzfach) && KatNaturwissenschaften.contains(b);
    // No focus is an error and not a false result, so the caller does not report a forbidden
    // combination when the focus is simply unset.
    case swpOhne: break;
    }
    throw Exception(t("Der Schwerpunkt des Schülers ist (noch) nicht bekannt."));
}

// Returns silently for a subject that is no foreign language and throws when the language may not
// take the place pk. The rule that allows it depends on the place, the kind of language, its years
// and the year group.
void TSchuelerVOGO2016::PruefeFremdspracheAlsPruefungsfach2016(const TPFLeistungen* p, PKennungen pk)
{
    if (!KatFremdsprachen.contains(p->kategorie))
        return;
    const TFremdsprache* fs = FindeFremdsprache(p->fach);
    if (!fs)
        throw EFalscheDaten(t("Es wurden keine Vorinformationen zur Fremdsprache ") + p->fach + t(" angegeben"));
    // All year limits are relative to this year. With j = 11 a continued language started in year
    // 9 or earlier and lasted at least to year 11.
    const int j = FEPhJGStufe;
    const bool niedrig = pk == pkP4 || pk == pkP5;
    const bool hier = FJahrgang11Teilgenommen;
    const bool fortgefuehrt = fs->von <= j - 2 && fs->bis >= j;
    const bool pflicht = fs->sprachtyp == spWahlpflicht || fs->sprachtyp == spPflicht;
    // For P1 to P3 a pupil who did not attend year 11 here needs an earlier start, with j = 11 by
    // year 7. P4 and P5 do not need this.
    bool erlaubt = fortgefuehrt && pflicht && (niedrig || hier || fs->von <= j - 4);
    if (!erlaubt) {
        // The two branches read CheckNote112 on opposite scales: here a value above 4 passes, in
        // the other branch a value of at most 4.
        if (ruleSettings().istJahrgang2019Ab2018()) {
            erlaubt = fortgefuehrt && fs->sprachtyp == spWahl && (niedrig || hier) && fs->CheckNote112() > 4
                && Note10OderVorkursOk(fs);
            // Second way, for P4 and P5 alone: the kind of language and its last year no longer
            // matter, and any start up to year j will do.
            if (!erlaubt)
                erlaubt = niedrig && fs->von <= j && fs->CheckNote112() > 4;
        } else {
            // An elective language needs both marks at most 4 here; preparatory-course marks do
            // not stand in for the year-10 mark.
            erlaubt = fortgefuehrt && fs->sprachtyp == spWahl && (niedrig || hier) && fs->CheckNote112() <= 4
                && fs->CheckNote10() <= 4;
            // Unlike the branch above, the start must be exactly year j, so this way is for a
            // language newly begun in that year.
            if (!erlaubt)
                erlaubt = niedrig && fs->von == j && fs->CheckNote112() < 5;
        }
    }
    if (!erlaubt)
        throw EZulassung(t("Die Fremdsprache ") + p->fach + t(" kann nicht als ")
                         + QString::fromUtf8(PKennungenKurzText[static_cast<std::size_t>(pk)]) + t(" gewählt werden"));
}

void TSchuelerVOGO2016::PruefePruefungsfaecher()
{
    // The checks run one after the other and the first failure throws, so one call reports one
    // problem at a time.
    PruefePruefungsfaecherAnfang();
    if (!IstPKombinationZulaessig(PF(0), PF(1), PF(2), FSchwerpunkt)) {
        const int swp = static_cast<int>(FSchwerpunkt);
        const char* text = FSchwerpunkt == swpGesellschaftlich
            ? "Diese Kombination ist nicht zulässig. Im %1 Schwerpunkt ist %2 als P1 mit %3 als P2 und %4 als P3 nicht "
              "zulässig. Laut VO-GO §11 bzw. VO-AK  13 muss im gesellschaftswissenschaftlichen Schwerpunkt das dritte "
              "Prüfungsfach das zweite Schwerpunktfach sein."
            : "Diese Kombination ist nicht zulässig. Im %1 Schwerpunkt ist %2 als P1 mit %3 als P2 und %4 als P3 nicht "
              "zulässig.";
        // The arg call with several strings replaces %1 to %4 in one pass, so a percent sign
        // inside a subject name is not taken for a placeholder.
        throw EZulassung(t(text).arg(t(SchwerpunktNamen[swp >= 0 && swp < 6 ? swp : 0]), PF(0)->fach, PF(1)->fach,
                                     PF(2)->fach));
    }
    // The cast relies on pkP1 to pkP5 being consecutive values.
    for (int i = 0; i < 5; ++i)
        PruefeFremdspracheAlsPruefungsfach2016(PF(i), static_cast<PKennungen>(pkP1 + i));
    PruefeAufgabenfelderAbgedeckt();
    PruefeZweiKernfaecher();
    if (IstKategorieMengeUnterPFaechern({fkKunst, fkMusik}) && IstKategorieUnterPFaechern(fkDarstellSpiel))
        throw EZulassung(t("Die Fächer Kunst oder Musik sind als Prüfungsfach gewählt. Darstellendes Spiel kann "
                           "deshalb nicht als Prüfungsfach gewählt werden."));
    PruefeKeinFachDoppelt();
}

void TSchuelerVOGO2016::PruefePFachUndKurswahlenKonsistenz()
{
    PruefePFachPassendeKurswahl();
    // Categories for which no three-hour course has been found yet. The first loop takes
    // categories out, the second throws for a counted course whose category is still in the set.
    FachKategorienSet offen = KatFremdsprachen | KatNaturwissenschaften | FachKategorienSet{fkMathematik};
    // The test of k->v belongs to the filter because both loops read k->v->kategorie right after
    // it.
    const auto zaehlt = [](const TCheckKurs* k) {
        return !k->VorKurs && (k->funktion == wfNormal || k->funktion == wfWahlpflichtfach) && k->v;
    };
    // This needs a full pass of its own: a three-hour French course may stand behind a shorter one
    // in the list, and a single loop would throw too early.
    for (const TCheckKurs* k : FAlleKurse) {
        if (!zaehlt(k))
            continue;
        const FachKategorien kat = k->v->kategorie;
        if (offen.contains(kat) && (k->typ == ktENiv || k->typ == ktGNiv3))
            offen.exclude(kat);
        if (KatNaturwissenschaften.contains(kat))
            offen = offen - KatNaturwissenschaften;
    }
    for (const TCheckKurs* k : FAlleKurse) {
        if (zaehlt(k) && offen.contains(k->v->kategorie) && k->typ != ktENiv && k->typ != ktGNiv3)
            throw EFalscheDaten(t("Ein Kurs für das Fach %1 muss einen dreistündigen Kurstypen haben").arg(k->fach));
    }
}

// ---- language certificates ---------------------------------------------------------------

void TSchuelerVOGO2016::BestimmeAltsprachen()
{
    // The rules below hold for the thirteen-year course of education; other lengths use the 2008
    // rules.
    if (FDauerBildungsgang != 13) {
        TSchuelerVOGO2008::BestimmeAltsprachen();
        return;
    }
    const TFremdsprache* la = SpracheMitKategorie(fkLatein);
    // With no Latin, or Latin begun after year 6, erg.latinum keeps the value it had before.
    if (la && la->von <= 6) {
        // The levels are tried from the highest down, so a later and weaker proof cannot replace a
        // better one.
        LatinumArten e = lakein;
        if (KursKetteBestanden(2, la) || PruefungBestanden(0x1F, la)) {
            e = lagross;
        } else if (ruleSettings().istJahrgang2019Ab2018()) {
            // Here both half-year marks of year 11 must lie above 4. The branch below asks for the
            // second half-year alone, on the scale where 1 to 4 passes.
            if (EinKursBestanden(la) || (la->bis >= 11 && la->CheckNote111() > 4 && la->CheckNote112() > 4))
                e = lanormal;
        } else if (EinKursBestanden(la)
                   || (la->bis >= 11 && la->CheckNote112() >= 1 && la->CheckNote112() <= 4)) {
            e = lanormal;
        }
        // Reached without a higher level: Latin kept at least to year 9 plus a sufficient year-10
        // mark or preparatory course.
        if (e == lakein && la->bis >= 9 && Note10OderVorkursOk(la))
            e = laklein;
        erg.latinum = e;
    }
    const TFremdsprache* he = SpracheMitKategorie(fkHebraeisch);
    // Always assigned, so a missing Hebrew entry or a start after year 10 resets the value to
    // false.
    erg.hebraicum = he && he->von <= 10 && KursKetteBestanden(4, he);
    erg.graecum = Graecum13();
}

} // namespace orvik
