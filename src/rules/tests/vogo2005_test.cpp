/*
 * Checks the VOGO 2005 rules with pupils that are complete at first and then altered in one
 * respect. Five exam subjects are addressed by index through PF, from 0 for P1 to 4 for P5: EN,
 * DE, GE, MA and BI in the standard pupil. Tests run CalcAbi as a whole or call a single check,
 * after BaueKurslisten where courses were changed and the check reads the course lists. Tables of
 * lambdas hold the variations, each applied to a new pupil. Expected points are worked out from
 * the default mark of 10.
 */
#include "testschueler2005.h"
#include "testhilfen.h"

#include "domain/rulesettings.h"
#include "rules/eabiturbed.h"
#include "rules/echeck.h"

#include <gtest/gtest.h>

using namespace orvik;
using namespace orvik::test;

namespace {

// Fixes the pupil class for the shared builder. The caller owns the pupil, so pointers taken from
// PF or kurs are valid only as long as the returned object lives.
std::unique_ptr<TSchuelerVOGO2005> schueler(const Optionen& o = {})
{
    return kompletterSchueler<TSchuelerVOGO2005>(o);
}

} // namespace

TEST(VOGO2005, CompletePupilEndToEnd)
{
    auto s = schueler();
    // The # in the topic must come out as a space in the certificate remark checked below.
    s->FFArbeitThema = QStringLiteral("Die#Zeit");
    s->PruefePFachUndKurswahlenKonsistenz();
    s->CalcAbi(false, true, false);
    EXPECT_TRUE(s->AbiBedErfuellt());
    EXPECT_EQ(s->AnzBlock1(), 22);
    EXPECT_EQ(s->erg.block1, 220);
    EXPECT_EQ(s->erg.block2, 2 * (3 * 20 + 10));
    // Five exam subjects count three times their exam mark plus the half-year-4 course: 5 * 40 =
    // 200.
    EXPECT_EQ(s->erg.block3, 5 * (30 + 10));
    EXPECT_EQ(s->erg.gesamtpunkte, 220 + 140 + 200);
    EXPECT_DOUBLE_EQ(s->erg.durchschnitt, 2.3);
    // The index starts at 0, so this is P1 and its course must be the pupil's own EN course of
    // half-year 4.
    EXPECT_EQ(s->PF(0)->erg.semester4kurs, kurs(*s, "EN", 4));
    EXPECT_DOUBLE_EQ(s->PF(2)->erg.semdurchschnitt, 10.0);
    EXPECT_EQ(kurs(*s, "EN", 2)->eingebracht(), AbiBloeckeSet{abBlock2});
    EXPECT_EQ(kurs(*s, "EN", 4)->eingebracht(), (AbiBloeckeSet{abBlock2, abBlock3}));
    EXPECT_EQ(kurs(*s, "GE", 4)->eingebracht(), (AbiBloeckeSet{abBlock1, abBlock3}));
    EXPECT_EQ(kurs(*s, "MA", 4)->eingebracht(), AbiBloeckeSet{abBlock3});
    EXPECT_EQ(kurs(*s, "FR", 3)->eingebracht(), AbiBloeckeSet{abBlock1});
    EXPECT_EQ(s->erg.AbiZeugnisBemerkungen, text("Thema und Ergebnis der Facharbeit: Die Zeit"));
    EXPECT_EQ(s->erg.latinum, lakein);
}

TEST(VOGO2005, EveningSchoolsNeedFewerWeeklyHours)
{
    SettingsScope scope;
    const struct {
        SchulArten art;
        int stunden;
    } faelle[] = {{saGymnasium, 32}, {saIGS, 32}, {saAbendGymnasium, 22}, {saKolleg, 30}};
    for (const auto& f : faelle) {
        // The minimum follows the school kind in the settings, so it is set before the pupil is
        // created and asked.
        scope.settings.Schulart = f.art;
        TSchuelerVOGO2005 s(QStringLiteral("1"));
        EXPECT_EQ(s.MindestWochenstunden(), f.stunden);
    }
    // an evening-school pupil with 24 hours a week passes, at a grammar school not
    for (SchulArten art : {saAbendGymnasium, saGymnasium}) {
        scope.settings.Schulart = art;
        auto s = schueler();
        // The school kind is kept in the pupil as well as in the settings; both are set to the
        // same value here.
        s->SchulArt = art;
        // The hours are set for all courses first and then cleared for KU and RE. In the other
        // order the zeros would be overwritten.
        for (TCheckKurs* k : s->AlleKurse())
            k->FStunden = k->typ == ktGNiv2 ? 2 : 4;
        for (TCheckKurs* k : s->AlleKurse()) {
            if (k->fach == QLatin1String("KU") || k->fach == QLatin1String("RE"))
                k->FStunden = 0;
        }
        if (art == saAbendGymnasium) {
            scope.settings.KSCheckStunden = false; // the type check of 0-hour courses is only a note
            s->CalcAbi(false, true, false);
            EXPECT_TRUE(s->AbiBedErfuellt());
        } else {
            // Only with the check on does the shortage throw; with the setting off it would end up
            // as a note.
            scope.settings.KSCheckStunden = true;
            EXPECT_EQ(meldung([&] { s->CalcAbi(false, true, false); }),
                      text("Es wurden nicht durchschnittlich 32 Wochenstunden belegt"));
        }
    }
}

TEST(VOGO2005, WeeklyHoursBecomeANoteWhenTheSettingIsOff)
{
    SettingsScope scope;
    scope.settings.KSCheckStunden = false;
    auto s = schueler();
    for (TCheckKurs* k : s->AlleKurse()) {
        // No hours in KU and RE break two rules at once: the weekly average drops below 32 and the
        // course type no longer fits its hours. Both must appear as notes, so the first may not
        // end the check.
        if (k->fach == QLatin1String("KU") || k->fach == QLatin1String("RE"))
            k->FStunden = 0;
    }
    s->CalcAbi(false, true, false);
    EXPECT_TRUE(s->erg.InfoText.contains(text("Es wurden nicht durchschnittlich 32 Wochenstunden belegt")));
    EXPECT_TRUE(s->erg.InfoText.contains(text("Ein g-Niv. 2Std. im Fach KU ist nicht 2stündig")));
}

TEST(VOGO2005, AverageGradeTableEdges)
{
    // Totals next to each other pin the steps, for example 701 for 1.4 and 700 for 1.5. The row's
    // total is printed on failure.
    const struct {
        int punkte;
        double note;
    } faelle[] = {{900, 1.0}, {768, 1.0}, {767, 1.1}, {701, 1.4}, {700, 1.5}, {617, 1.9}, {616, 2.0},
                  {449, 2.9}, {448, 3.0}, {281, 3.9}, {280, 4.0}, {0, 4.0}};
    for (const auto& f : faelle)
        EXPECT_DOUBLE_EQ(TSchuelerVOGO2005::Durchschnitt(f.punkte), f.note) << f.punkte;
}

TEST(VOGO2005, WeightedExamResults)
{
    TSchuelerVOGO2005 s(QStringLiteral("1"));
    // Without an oral exam the written mark counts three times (3 * 11) and the 7 is ignored. With
    // one it is 2 * 11 + 7 = 29.
    EXPECT_EQ(s.PruefungsergebnisSchriftlich(11, 7, mpaKeine), 33);
    EXPECT_EQ(s.PruefungsergebnisSchriftlich(11, 7, mpaFreiwillig), 29);
    // The practical mark comes first, then the written one. The 32 matches (3 * 12 + 3 * 9) / 2 =
    // 31.5 rounded up.
    EXPECT_EQ(s.PruefungsergebnisSportLF(12, 9, 0, mpaKeine, std::nullopt), 32);
    // A part with 0 points limits the whole result to 3, however good the other part is. The same
    // holds for an oral exam that was set and ended with 0.
    EXPECT_EQ(s.PruefungsergebnisSportLF(0, 9, 0, mpaKeine, std::nullopt), 3);
    EXPECT_EQ(s.PruefungsergebnisSportLF(12, 9, 6, mpaAngesetzt, std::nullopt), 30); // (36+18+6)/2
    EXPECT_EQ(s.PruefungsergebnisSportLF(12, 9, 0, mpaAngesetzt, std::nullopt), 3);
    // As P5 the practical part counts double and the other part once: 2 * 10 + 7 = 27.
    EXPECT_EQ(s.PruefungsergebnisSportP5(10, 7, std::nullopt), 27);
    EXPECT_EQ(s.PruefungsergebnisSportP5(0, 7, std::nullopt), 3);
    EXPECT_EQ(s.PruefungsergebnisMuendlich(8), 24);
    // The written part counts double, and the mean is rounded to whole points before it is
    // multiplied by 4. Results are therefore multiples of 4, and one colloquium point more can
    // mean 4 points.
    EXPECT_EQ(s.BLLErgebnis(10, 11), 40); // 31/3 + 0.5 = 10.83
    EXPECT_EQ(s.BLLErgebnis(10, 12), 44); // 32/3 + 0.5 = 11.17
    // From here on the practical marks are ignored: 3 * 9 = 27 and 3 * 5 = 15. A written 0 still
    // limits the result to 3.
    s.SportAttest = true;
    EXPECT_EQ(s.PruefungsergebnisSportLF(12, 9, 0, mpaKeine, std::nullopt), 27);
    EXPECT_EQ(s.PruefungsergebnisSportLF(12, 0, 5, mpaAngesetzt, std::nullopt), 3);
    EXPECT_EQ(s.PruefungsergebnisSportP5(12, 5, std::nullopt), 15);
}

TEST(VOGO2005, ExamBlockConditionsAtTheirEdges)
{
    auto s = schueler();
    s->CalcAbi(false, true, false);
    // half-year-4 courses give 5 x 10; the exams give exactly 50
    for (int i = 0; i < 4; ++i)
        s->PF(i)->klausur = 4;
    // P1 gives 2 * 4 + 6 = 14, P2 to P4 give 12 each and P5 gives 0, together 50. One oral point
    // less makes 49 and a total of 99.
    s->PF(0)->mdl = 6;
    s->PF(0)->mdlPruefung = mpaAngesetzt;
    s->PF(4)->mdl = 0;
    s->BerechneAbiErgebnis();
    EXPECT_EQ(s->erg.block3, 100);
    EXPECT_TRUE(s->erg.ErfuellteBedingungen.contains(ab100Punkte));
    s->PF(0)->mdl = 5;
    s->BerechneAbiErgebnis();
    EXPECT_EQ(s->erg.block3, 99);
    EXPECT_FALSE(s->erg.ErfuellteBedingungen.contains(ab100Punkte));
    // 15 exam points and a 5-point half-year-4 course give 20 in P1
    s->PF(0)->mdlPruefung = mpaKeine;
    // P2 is put at 0 exam points and reaches only the 10 of its course, so the condition depends
    // on P1 alone.
    s->PF(0)->klausur = 5;
    s->PF(0)->erg.semester4kurs->setNote(5);
    s->PF(1)->klausur = 0;
    s->BerechneAbiErgebnis();
    EXPECT_TRUE(s->erg.ErfuellteBedingungen.contains(abLK25Punkte));
    // 3 * 4 + 5 = 17 misses the limit of 20, which in these rules stands behind abLK25Punkte
    // despite the number in the name.
    s->PF(0)->klausur = 4;
    s->BerechneAbiErgebnis();
    EXPECT_FALSE(s->erg.ErfuellteBedingungen.contains(abLK25Punkte));
    // With the second argument false the text speaks of a condition that was not met, not of one
    // that can no longer be met.
    EXPECT_EQ(EAbiturBed2005(s->erg.ErfuellteBedingungen, false).message(),
              text("Es wurden keine 20 Punkte im P1 oder P2 erreicht"));
}

TEST(VOGO2005, ConditionFailureTextsInOrder)
{
    // The set holds the conditions that are met, and the first missing one names the failure: P1
    // or P2, then the three subjects, then the 100 points. With the empty set the first text wins
    // although all three are missing. The flag selects both the wording and the error code.
    const struct {
        AbiBedingungenSet erfuellt;
        bool nichtErreichbar;
        const char* text;
        FehlerCodes code;
    } faelle[] = {
        {{}, true, "Es können keine 20 Punkte mehr im P1 oder P2 erreicht werden", fcAbiBedNichtErfuellbar},
        {{ab100Punkte}, false, "Es wurden keine 20 Punkte im P1 oder P2 erreicht", fcAbiBedNichtErfuellt},
        {{abLK25Punkte}, true, "Es können keine 20 Punkte mehr in drei Prüfungsfächern erreicht werden",
         fcAbiBedNichtErfuellbar},
        {{abLK25Punkte, ab100Punkte}, false, "Es wurden keine 20 Punkte in drei Prüfungsfächern erreicht",
         fcAbiBedNichtErfuellt},
        {{abLK25Punkte, abPK25Punkte}, true, "Es können keine 100 Punkte mehr in Block III erreicht werden",
         fcAbiBedNichtErfuellbar},
        {{abLK25Punkte, abPK25Punkte}, false, "Es wurden keine 100 Punkte in Block III erreicht", fcAbiBedNichtErfuellt},
    };
    for (const auto& f : faelle) {
        // Built directly instead of thrown, as only the choice of text and code is under test.
        EAbiturBed2005 e(f.erfuellt, f.nichtErreichbar);
        EXPECT_EQ(e.message(), text(f.text));
        EXPECT_EQ(e.FehlerCode(), f.code);
    }
}

TEST(VOGO2005, ExamSubjectRules)
{
    const struct {
        const char* name;
        // Each change breaks the rule in question and leaves the ones tested before it intact,
        // since the check stops at its first violation.
        std::function<void(TSchuelerVOGO2005&)> aendern;
        const char* text;
        int code;
    } faelle[] = {
        {"no focus", [](TSchuelerVOGO2005& s) { s.SetSchwerpunkt(swpOhne); },
         "Der Schwerpunkt des Schülers ist (noch) nicht bekannt.", fcSonstiges},
        {"increased level", [](TSchuelerVOGO2005& s) { s.PF(2)->lfWaehlbar = false; },
         "Das Fach GE kann nicht als Prüfungsfach mit erhöhtem Anforderungsniveau gewählt werden", fcKeineZulassung},
        {"basic level", [](TSchuelerVOGO2005& s) { s.PF(4)->pfWaehlbar = false; },
         "Das Fach BI kann nicht als Prüfungsfach mit grundlegendem Anforderungsniveau gewählt werden",
         fcKeineZulassung},
        {"sport P4", [](TSchuelerVOGO2005& s) { s.PF(3)->kategorie = fkSport; }, "Sport kann nicht als P4 belegt werden.",
         fcKeineZulassung},
        {"combination",
         [](TSchuelerVOGO2005& s) {
             // German moves to P4 so that two core subjects remain. P1 is called G2 because a
             // second GE would also break the rule against naming a subject twice; this way only
             // the combination is at fault.
             s.PF(1)->kategorie = fkMathematik;
             s.PF(1)->fach = QStringLiteral("MA");
             s.PF(3)->kategorie = fkDeutsch;
             s.PF(3)->fach = QStringLiteral("DE");
             s.PF(0)->kategorie = fkGeschichte;
             s.PF(0)->fach = QStringLiteral("G2");
         },
         "Die Fächer G2, MA und GE sind beim gewählten Schwerpunkt in dieser Kombination nicht als P1, P2 und P3 zulässig",
         fcKeineZulassung},
        {"language as P1 begun too late",
         [](TSchuelerVOGO2005& s) {
             // Both conditions are taken away, the early start of the language and the
             // participation in year 11, before EN is refused as P1.
             s.sprache5()->von = 10;
             s.FJahrgang11Teilgenommen = false;
         },
         "Die Fremdsprache EN kann nicht als 1. Prüfungsfach gewählt werden", fcKeineZulassung},
        {"no language record", [](TSchuelerVOGO2005& s) { s.sprache5()->setFach(QString()); },
         "Es wurden keine Vorinformationen zur Fremdsprache EN angegeben", fcFalscheDaten},
        {"task fields", [](TSchuelerVOGO2005& s) { s.PF(2)->aufgabenfeld = QStringLiteral("A"); },
         "Durch die Prüfungsfächer werden nicht alle Aufgabenfelder abgedeckt", fcKeineZulassung},
        {"core subjects",
         [](TSchuelerVOGO2005& s) {
             // Mathematics and German are gone, leaving EN and FR. Two languages fill only one of
             // the three core areas, so the rule of two is missed.
             s.PF(3)->kategorie = fkPhysik;
             s.PF(1)->kategorie = fkFranzoesisch;
             s.PF(1)->fach = QStringLiteral("FR");
         },
         "Unter den Prüfungsfächern müssen zwei der drei Fächer Deutsch, Fremdsprache, Mathematik sein.",
         fcKeineZulassung},
        {"twice",
         [](TSchuelerVOGO2005& s) {
             // Only the code changes and the category stays, so repeated subjects are recognised
             // by their code. MA is already P4.
             s.PF(4)->fach = QStringLiteral("MA");
         },
         "Das Fach MA kann nur einmal als Prüfungsfach belegt werden", fcKeineZulassung},
    };
    for (const auto& f : faelle) {
        auto s = schueler();
        f.aendern(*s);
        // The same pupil is checked twice, once for the text and once for the code, so the check
        // must not alter what it reads.
        EXPECT_EQ(meldung([&] { s->PruefePruefungsfaecher(); }), text(f.text)) << f.name;
        EXPECT_EQ(code([&] { s->PruefePruefungsfaecher(); }), f.code) << f.name;
    }
}

TEST(VOGO2005, FocusCombinationInEitherOrder)
{
    auto s = schueler();
    // German as P1 and a foreign language as P2
    std::swap(s->PF(0)->fach, s->PF(1)->fach);
    // Code and category have to be swapped together, otherwise the two records would describe no
    // real subject.
    std::swap(s->PF(0)->kategorie, s->PF(1)->kategorie);
    EXPECT_NO_THROW(s->PruefePruefungsfaecher());
    // The advanced-course codes of the 2002 rules are rejected here.
    EXPECT_EQ(meldung([&] { s->GetPfL(PLK1); }), text("Prüfungsfachkennung LK1 für diese VOGO nicht gültig"));
}

TEST(VOGO2005, ObligationFailures)
{
    // Apart from the first row the courses are moved to another half-year, not removed. The total
    // stays as it was, so the minimum of 32 courses does not fail before the rule in question.
    const struct {
        const char* name;
        std::function<void(TSchuelerVOGO2005&)> aendern;
        const char* text;
    } faelle[] = {
        {"31 courses",
         [](TSchuelerVOGO2005& s) {
             for (TCheckKurs* k : s.AlleKurse()) {
                 if (k->fach == QLatin1String("RE") || k->fach == QLatin1String("KU"))
                     k->setNote(0);
             }
             // Giving one course its mark back leaves the pupil at 31, just one below the minimum.
             kurs(s, "RE", 1)->setNote(5);
         },
         "Es müssen mindestens 32 Kurse belegt werden"},
        {"exam subject", [](TSchuelerVOGO2005& s) { kurs(s, "BI", 3)->sem = 2; },
         "Es wurden keine 4 Kurse im Prüfungsfach BI gefunden"},
        {"sport", [](TSchuelerVOGO2005& s) { kurs(s, "SP", 3)->sem = 2; },
         "Im Halbjahr 3 wurde kein Sport-Kurs belegt"},
        {"politics", [](TSchuelerVOGO2005& s) { kurs(s, "PW", 2)->sem = 3; }, "Es wurden keine zwei Kurse Politik belegt"},
        {"arts", [](TSchuelerVOGO2005& s) { kurs(s, "KU", 2)->sem = 3; kurs(s, "KU", 4)->sem = 3; },
         "Es wurden keine zwei Kurse in Kunst, Musik oder Darstellendem Spiel belegt"},
    };
    for (const auto& f : faelle) {
        auto s = schueler();
        f.aendern(*s);
        // The lists were built from the unchanged courses; without a rebuild the check would not
        // see the new half-years and marks.
        s->BaueKurslisten();
        EXPECT_EQ(meldung([&] { s->PruefeBelegungsverpflichtungen({}); }), text(f.text)) << f.name;
        EXPECT_EQ(code([&] { s->PruefeBelegungsverpflichtungen({}); }), fcKeineZulassung) << f.name;
    }
}

TEST(VOGO2005, ZeroPointCourseNeedsTheNextHalfYear)
{
    auto s = schueler();
    // A course with 0 points counts as not taken, so the list of politics courses shrinks even
    // though the course still exists.
    kurs(*s, "PW", 2)->setNote(0);
    s->BaueKurslisten();
    // politics 1 and 2 no longer make two courses; a zero in half-year 2 needs half-year 3
    EXPECT_EQ(meldung([&] { s->PruefeBelegungsverpflichtungen({}); }), text("Es wurden keine zwei Kurse Politik belegt"));
}

TEST(VOGO2005, BlockIBelow110Fails)
{
    Optionen o;
    // 22 courses with 5 points give exactly 110, the lowest total allowed. One point less in a
    // course that cannot be left out makes 109.
    o.note = 5;
    auto s = schueler(o);
    kurs(*s, "GE", 1)->setNote(4);
    EXPECT_EQ(meldung([&] { s->CalcAbi(false, true, false); }), text("In Block I wurden keine 110 Punkte erreicht"));
    EXPECT_EQ(code([&] { s->CalcAbi(false, true, false); }), fcKeineZulassung);
}

TEST(VOGO2005, FourSportCoursesOnlyWhenSportIsAnExamSubject)
{
    // only sport is left to fill block I: four sport courses are too many
    auto s = schueler();
    // This loop has to run before the renaming below, as it finds the courses by the code FR.
    for (TCheckKurs* k : s->AlleKurse()) {
        if (k->fach == QLatin1String("FR") && k->sem >= 3)
            k->setNote(0);
    }
    s->sprache7()->setFach(QString());
    for (TCheckKurs* k : s->AlleKurse()) {
        if (k->fach == QLatin1String("FR")) {
            // Course, valence and language record are all changed, so that nothing ties these
            // courses to the former second language.
            k->fach = QStringLiteral("SN");
            k->v->fach = QStringLiteral("SN");
            k->v->kategorie = fkSpanisch;
        }
    }
    EXPECT_EQ(code([&] { s->CalcAbi(false, true, false); }), fcKeineZulassung);
}

TEST(VOGO2005, ConsistencyOfExamSubjectsAndCourseChoices)
{
    auto s = schueler();
    // One half-year of the wrong type is enough: the exam subject needs a fitting course in
    // half-year 4 as well.
    kurs(*s, "BI", 4)->typ = ktGNiv2;
    EXPECT_EQ(meldung([&] { s->PruefePFachUndKurswahlenKonsistenz(); }),
              text("Zum angegebenen Prüfungsfach BI wurde keine passende Kurswahl gefunden.\n\r"
                   "Bitte passen Sie die Prüfungsfach-Angabe den Wahlen an."));
    // Repaired first, because the check would otherwise stop at BI again and not reach the rule on
    // FR.
    kurs(*s, "BI", 4)->typ = ktGNiv3;
    kurs(*s, "FR", 2)->typ = ktGNiv2;
    EXPECT_EQ(meldung([&] { s->PruefePFachUndKurswahlenKonsistenz(); }),
              text("Ein Kurs für das Fach FR muss einen vierstündigen Kurstypen haben"));
    EXPECT_EQ(code([&] { s->PruefePFachUndKurswahlenKonsistenz(); }), fcFalscheDaten);
}

TEST(VOGO2005, MinimumPointsOfTheNextOralExam)
{
    auto s = schueler();
    s->CalcAbi(false, true, false);
    TPFLeistungen* p1 = s->PF(0);
    TPFLeistungen* p2 = s->PF(1);
    for (TPFLeistungen* p : {p1, p2}) {
        p->mdlPruefung = mpaAngesetzt;
        // A null flag means that the exam is still to come, whatever number is stored in mdl.
        p->mdlNull = true;
        p->termin = QDateTime(QDate(2027, 5, 3), QTime(8, 0));
        p->klausur = 1;
    }
    QString fach;
    QDateTime termin;
    int mpz = -1;
    // equal dates: the lower code is next; 2*1 + m + 10 >= 20 from m = 8 on
    p1->mdl = 3;
    EXPECT_TRUE(s->CalcMindestPunktzahl(fach, termin, mpz));
    EXPECT_EQ(fach, QStringLiteral("EN"));
    EXPECT_EQ(mpz, 8);
    EXPECT_EQ(p1->mdl, 3); // the trial leaves no mark behind
    // a later date of P1 makes P2 the next exam
    p1->termin = p1->termin.addDays(1);
    EXPECT_TRUE(s->CalcMindestPunktzahl(fach, termin, mpz));
    EXPECT_EQ(fach, QStringLiteral("DE"));
    // Equal dates again, so P1 is the next exam in the following steps too.
    p1->termin = p2->termin;
    // no chance even with 15 points: an assertion, and the record is as before
    for (int i = 2; i < 5; ++i) {
        // P3 to P5 keep only the 10 points of their half-year-4 courses. At most P1 and P2 can
        // then reach 20, never the three subjects required, so no oral mark helps.
        s->PF(i)->klausur = 0;
        s->PF(i)->mdl = 0;
    }
    p1->mdl = 0;
    EXPECT_EQ(meldung([&] { s->CalcMindestPunktzahl(fach, termin, mpz); }), text("Mindestpunktzahl muß <= 15 sein"));
    EXPECT_EQ(p1->mdl, 0);
    // The null flag has to survive the exception too; otherwise an exam still to come would look
    // like one taken with 0 points.
    EXPECT_TRUE(p1->mdlNull);
    // no pending oral exam
    p1->mdlPruefung = mpaKeine;
    p2->mdlPruefung = mpaKeine;
    EXPECT_FALSE(s->CalcMindestPunktzahl(fach, termin, mpz));
}

TEST(VOGO2005, LatinumFromYearSevenWithTwoCourses)
{
    auto s = schueler();
    // The record keeps the code FR but gets the category Latin. That lets it match the existing FR
    // courses without touching them.
    setzeSprache(s->sprache7(), QStringLiteral("FR"), fkLatein, 7, 13, spWahlpflicht);
    s->CalcAbi(false, true, false);
    EXPECT_EQ(s->erg.latinum, lagross);
    // A start in year 8 instead of 7 lowers the result by one level with the same courses.
    setzeSprache(s->sprache7(), QStringLiteral("FR"), fkLatein, 8, 13, spWahl);
    s->BestimmeAltsprachen();
    EXPECT_EQ(s->erg.latinum, lanormal); // four courses pass
}

TEST(VOGO2005, IntroductoryPhase)
{
    SettingsScope scope;
    const struct {
        // The changes act on the category of the valence and not on the subject code, since the
        // category decides which obligation a course fulfils.
        const char* name;
        std::function<void(TSchuelerVOGO2005&)> aendern;
        const char* text;
    } faelle[] = {
        {"complete", [](TSchuelerVOGO2005&) {}, "<keine Ausnahme>"},
        {"music and drama instead of art",
         [](TSchuelerVOGO2005& s) {
             for (TCheckKurs* k : s.AlleKurse()) {
                 if (k->fach == QLatin1String("KU"))
                     k->v->kategorie = fkDarstellSpiel;
             }
         },
         "<keine Ausnahme>"},
        {"informatics replaces one science",
         [](TSchuelerVOGO2005& s) {
             // Chemistry becomes informatics, which is accepted in place of one science.
             for (TCheckKurs* k : s.AlleKurse()) {
                 if (k->fach == QLatin1String("CH"))
                     k->v->kategorie = fkInformatik;
             }
         },
         "<keine Ausnahme>"},
        {"no history",
         [](TSchuelerVOGO2005& s) { kurs(s, "GE", 2)->v->kategorie = fkErdkunde; },
         "EPhase: Geschichte wurde nicht ausreichend belegt"},
        {"sport only in half-year 1",
         [](TSchuelerVOGO2005& s) { kurs(s, "SP", 2)->v->kategorie = fkErdkunde; },
         "EPhase: Sport wurde nicht ausreichend belegt"},
        {"sport only in half-year 1, taught in epochs",
         [](TSchuelerVOGO2005& s) {
             kurs(s, "SP", 2)->v->kategorie = fkErdkunde;
             // The same missing half-year as in the row before is allowed once sport is taught in
             // epochs.
             s.SportEpochalEPh = true;
         },
         "<keine Ausnahme>"},
        {"vocational school kind", [](TSchuelerVOGO2005& s) { s.SchulArt = saFGTechnik; },
         "Die Belegungsverpflichtung für die angegebene Schulart ist nicht bekannt"},
        {"no second language",
         [](TSchuelerVOGO2005& s) {
             // Record and courses are both changed, because either of them could still point to a
             // second language.
             s.sprache7()->setFach(QString());
             for (TCheckKurs* k : s.AlleKurse()) {
                 if (k->fach == QLatin1String("FR"))
                     k->v->kategorie = fkErdkunde;
             }
         },
         "EPhase: keine zweite Pflicht- oder Wahlpflicht- oder Wahlfremdsprache gefunden"},
    };
    for (const auto& f : faelle) {
        auto s = std::make_unique<TSchuelerVOGO2005>(QStringLiteral("11"));
        ephGrunddaten(*s);
        s->sprache5()->note10 = 3;
        s->sprache7()->note10 = 3;
        // The courses exist only after this call, so the variation has to be applied last.
        fuelleEPh2005(*s);
        f.aendern(*s);
        EXPECT_EQ(meldung([&] { s->EPhCheckBelegung(); }), text(f.text)) << f.name;
    }
}

TEST(VOGO2005, BothRunsAgreeWithoutANewLanguage)
{
    auto s = schueler();
    s->BaueKurslisten();
    s->WaehleEinzubringendeKurse(true);
    const int b1 = s->erg.block1;
    s->WaehleEinzubringendeKurse(false);
    EXPECT_EQ(s->erg.block1, b1);
}

TEST(VOGO2005, ValenceOptimisationKeepsCounters)
{
    Optionen o;
    o.polyvalent = true;
    auto s = schueler(o);
    s->CalcAbi(true, true, true);
    EXPECT_TRUE(s->AbiBedErfuellt());
    // Counted from the courses after the search, so a counter that missed a switched valence would
    // show up.
    int block1 = 0;
    for (const TCheckKurs* k : s->AlleKurse())
        block1 += k->eingebracht().contains(abBlock1) ? 1 : 0;
    EXPECT_EQ(block1, s->AnzBlock1());
}

TEST(VOGO2005, SocialSubjectsWithAndWithoutReligiousEducation)
{
    // philosophy replaces religion
    {
        auto s = schueler();
        for (TCheckKurs* k : s->AlleKurse()) {
            if (k->fach == QLatin1String("RE")) {
                // Only the valence changes while the course keeps its code RE, so the obligation
                // is read from the valence.
                k->v->fach = QStringLiteral("PL");
                k->v->kategorie = fkPhilosophie;
            }
        }
        s->CalcAbi(false, true, false);
        EXPECT_TRUE(s->AbiBedErfuellt());
    }
    // without religious education: politics and two more task-field-B courses
    {
        auto s = schueler();
        s->religionsunterricht = false;
        s->CalcAbi(false, true, false);
        EXPECT_TRUE(s->AbiBedErfuellt());
        int re = 0;
        // The courses are found by their own code. At least two must have been used, now as
        // field-B courses and no longer as religion.
        for (const TCheckKurs* k : s->AlleKurse())
            re += (k->fach == QLatin1String("RE") && !k->eingebracht().isEmpty()) ? 1 : 0;
        EXPECT_GE(re, 2);
    }
    // ... and no further task-field-B subject
    {
        auto s = schueler();
        s->religionsunterricht = false;
        for (TCheckKurs* k : s->AlleKurse()) {
            if (k->fach == QLatin1String("RE"))
                k->v->aufgabenfeld = QStringLiteral("A");
        }
        EXPECT_EQ(meldung([&] { s->CalcAbi(false, true, false); }),
                  text("interner Fehler in NichtReligionSpezialOptimierung"));
    }
}
