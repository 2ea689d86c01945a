/*
 * Runs pupils through the VOGO 2002 checks and point calculation and compares points, messages and
 * error codes with values worked out by hand. Many tests start from the same complete pupil,
 * change a detail and then call either the whole CalcAbi or a single step of it. After CalcAbi,
 * changed marks are followed by BerechneAbiErgebnis alone and changed language records by
 * BestimmeAltsprachen alone. Where PruefeBelegungsverpflichtungen is called directly,
 * BaueKurslisten comes first so that the lists match the altered courses. Expected exceptions are
 * mostly read through meldung and code, so the texts must agree exactly.
 */
#include "testschueler.h"
#include "testhilfen.h"

#include "domain/rulesettings.h"
#include "rules/echeck.h"

#include <gtest/gtest.h>

#include <random>

using namespace orvik;
using namespace orvik::test;

namespace {

// the course of the subject in the half-year at the level lk
TCheckKurs* kurs(TCheckSchueler& s, const char* fach, int sem, bool lk)
{
    // The level is part of the key, so the same subject can be asked for as advanced or basic
    // course. The first match wins and nullptr means no such course; tests that use the result
    // directly rely on the pupil having it.
    for (TCheckKurs* k : s.AlleKurse()) {
        if (k->fach == QLatin1String(fach) && k->sem == sem && k->lk == lk)
            return k;
    }
    return nullptr;
}

} // namespace

TEST(VOGO2002, CompletePupilEndToEnd)
{
    auto s = kompletterSchueler2002();
    s->PruefePFachUndKurswahlenKonsistenz();
    s->CalcAbi(false, true, false);
    EXPECT_TRUE(s->AbiBedErfuellt());
    EXPECT_EQ(s->AnzBlock1(), 22);
    EXPECT_EQ(s->erg.block1, 220);
    // Per advanced subject three half-years count double (3 * 20) and the fourth once (10): 70
    // points, 140 for both.
    EXPECT_EQ(s->erg.block2, 2 * (3 * 20 + 10)); // two advanced subjects
    // Each of the four exam subjects adds four times its 10 exam points and the 10 points of its
    // half-year-4 course.
    EXPECT_EQ(s->erg.block3, 4 * (40 + 10));
    EXPECT_EQ(s->erg.gesamtpunkte, 220 + 140 + 200);
    // The total of 560 falls into the band of grade 2.3.
    EXPECT_DOUBLE_EQ(s->erg.durchschnitt, 2.3);
    // Compares pointers: the exam subject must refer to the pupil's own advanced course, not to a
    // copy or to a basic course of the same subject.
    EXPECT_EQ(s->GetPfL(PLK1)->erg.semester4kurs, kurs(*s, "MA", 4, true));
    EXPECT_DOUBLE_EQ(s->GetPfL(PP3)->erg.semdurchschnitt, 10.0);
    EXPECT_EQ(s->erg.latinum, lakein);
    EXPECT_TRUE(s->erg.AbiZeugnisBemerkungen.isEmpty());
    EXPECT_TRUE(s->erg.InfoText.contains(text("Die Wochenstundenzahl im Halbjahr 1 beträgt 36")));
    // exam subject 3: half-years 1-3 in block I, 4 in block III
    EXPECT_EQ(kurs(*s, "GE", 2, false)->eingebracht(), AbiBloeckeSet{abBlock1});
    EXPECT_EQ(kurs(*s, "GE", 4, false)->eingebracht(), AbiBloeckeSet{abBlock3});
    // The half-year-4 course of an advanced subject is counted twice, once in block II and once in
    // block III, so both marks must be in the set.
    EXPECT_EQ(kurs(*s, "EN", 4, true)->eingebracht(), (AbiBloeckeSet{abBlock2, abBlock3}));
}

TEST(VOGO2002, RandomPupilsPassAndValenceSearchNeverLosesPoints)
{
    // The fixed seed repeats the same random numbers in each run, so a failing pupil can be
    // reproduced.
    std::mt19937 rng(7);
    for (int i = 0; i < 20; ++i) {
        auto a = zufallsSchueler2002(rng);
        // Both calculations use the same pupil and differ only in the last argument. The second
        // must replace the contributions of the first, otherwise the count of 22 below would not
        // hold.
        a->CalcAbi(true, true, false);
        const int ohne = a->erg.gesamtpunkte;
        a->CalcAbi(true, true, true);
        EXPECT_GE(a->erg.gesamtpunkte, ohne);
        EXPECT_TRUE(a->AbiBedErfuellt());
        EXPECT_EQ(a->AnzBlock1(), 22);
        // Recounts from the courses themselves, because AnzBlock1 could agree with 22 while the
        // courses are marked differently.
        int block1 = 0;
        for (const TCheckKurs* k : a->AlleKurse())
            block1 += k->eingebracht().contains(abBlock1) ? 1 : 0;
        EXPECT_EQ(block1, 22);
    }
}

TEST(VOGO2002, AverageGradeTableEdges)
{
    // The pairs sit on both sides of a grade step: 767 and 751 are the ends of grade 1.1, and one
    // point more or less gives 1.0 or 1.2. Totals of 280 and below stay at 4.0, down to 0.
    const struct {
        int punkte;
        double note;
    } faelle[] = {{900, 1.0}, {768, 1.0}, {767, 1.1}, {751, 1.1}, {750, 1.2}, {617, 1.9}, {616, 2.0}, {600, 2.0},
                  {599, 2.1}, {449, 2.9}, {448, 3.0}, {432, 3.0}, {297, 3.8}, {296, 3.9}, {281, 3.9}, {280, 4.0},
                  {0, 4.0}};
    for (const auto& f : faelle)
        EXPECT_DOUBLE_EQ(TSchuelerVOGO2002::Durchschnitt(f.punkte), f.note) << f.punkte;
}

TEST(VOGO2002, ExamBlockWeights)
{
    auto s = kompletterSchueler2002();
    s->CalcAbi(false, true, false);
    TPFLeistungen* lk1 = s->GetPfL(PLK1);
    // With an oral exam the written mark counts double: 2 * 4 + 7 = 15, scaled by 4 / 3 to 20. The
    // mark 7 only takes part because mdlPruefung is set as well.
    lk1->klausur = 4;
    lk1->mdl = 7;
    lk1->mdlPruefung = mpaAngesetzt;
    s->BerechneAbiErgebnis();
    EXPECT_EQ(lk1->erg.mehrfach, 20); // (8 + 7) * 4 / 3
    // The special achievement takes a share of block III, so the factor 4 / 3 drops out for the
    // written subjects and exam subject 4 falls from four to three times its oral mark.
    s->besondLL = true;
    s->BLLSchriftl = 10;
    s->BLLKolloqium = 11;
    s->BerechneAbiErgebnis();
    EXPECT_EQ(lk1->erg.mehrfach, 15);           // 2K + M
    // The written part weighs three times the colloquium. The quotient 10.25 is cut to 10 before
    // it is multiplied by 4, which gives 40 and not 41.
    EXPECT_EQ(s->BLLMehrfach, 4 * 10);          // (30 + 11) / 4 = 10.25
    EXPECT_EQ(s->GetPfL(PP4)->erg.mehrfach, 30); // 3M
    EXPECT_TRUE(s->BlockVerteilungInfoText.text().contains(text("Das Thema der besonderen Lernleistung")));

    // sport as practical subject, without and with the special achievement
    TPFLeistungen* p3 = s->GetPfL(PP3);
    // Only the category is changed; the subject code stays, so it is the category that selects the
    // sport calculation.
    p3->kategorie = fkSport;
    p3->klausur = 9;
    s->SportPraktisch = 12;
    s->besondLL = false;
    s->BerechneAbiErgebnis();
    // Written and practical marks count double each: 18 + 24 = 42.
    EXPECT_EQ(p3->erg.mehrfach, 2 * 9 + 2 * 12);
    // With SportAttest the practical 12 is ignored and the written 9 counts four times, giving 36.
    s->SportAttest = true;
    s->BerechneAbiErgebnis();
    EXPECT_EQ(p3->erg.mehrfach, 4 * 9);
}

TEST(VOGO2002, SpecialAchievementLowersTheConditionLimit)
{
    auto s = kompletterSchueler2002();
    s->CalcAbi(false, true, false);
    // both advanced subjects reach 22 points: enough only with the special achievement
    for (PKennungen pk : {PLK1, PLK2}) {
        // 12 + 10 = 22 points per subject, set for both because one subject above the limit could
        // be enough to fulfil the condition.
        s->GetPfL(pk)->klausur = 3;                       // 4K = 12
        s->GetPfL(pk)->erg.semester4kurs->vnote = 10;    // + 10
    }
    s->BerechneAbiErgebnis();
    EXPECT_FALSE(s->erg.ErfuellteBedingungen.contains(abLK25Punkte));
    s->besondLL = true;
    s->BLLSchriftl = 10;
    s->BLLKolloqium = 10;
    // The exam weight falls from 4 to 3 with the special achievement, so the mark rises from 3 to
    // 4 to keep the sum at 22. Only the limit differs between the two results.
    for (PKennungen pk : {PLK1, PLK2})
        s->GetPfL(pk)->klausur = 4; // 3K = 12
    s->BerechneAbiErgebnis();
    EXPECT_TRUE(s->erg.ErfuellteBedingungen.contains(abLK25Punkte));
    EXPECT_TRUE(s->erg.ErfuellteBedingungen.contains(abPK25Punkte));
}

TEST(VOGO2002, HoursRulesAreSwitchable)
{
    SettingsScope scope;
    auto s = kompletterSchueler2002();
    // An advanced course has to have 5 hours; a single half-year with 4 is enough to stop the
    // calculation.
    kurs(*s, "MA", 2, true)->FStunden = 4;
    EXPECT_EQ(meldung([&] { s->CalcAbi(false, true, false); }), text("Ein Leistungskurs im Fach MA ist nicht 5stündig"));
    // With the setting off the same violation no longer throws. The text moves to InfoText and the
    // calculation runs to its end.
    scope.settings.KSCheckStunden = false;
    s->CalcAbi(false, true, false);
    EXPECT_TRUE(s->erg.InfoText.contains(text("Ein Leistungskurs im Fach MA ist nicht 5stündig")));

    // Switched on again, since the next pupil must throw and the last one must show a mere note
    // although the check is active.
    scope.settings.KSCheckStunden = true;
    auto t2 = kompletterSchueler2002();
    kurs(*t2, "FR", 1, false)->FStunden = 2; // a foreign language: wrong hours, not the 2-hour note
    EXPECT_EQ(meldung([&] { t2->CalcAbi(false, true, false); }),
              text("Ein Grundkurs im Fach FR (Halbjahr 1) hat die falsche Stundenanzahl"));
    auto t3 = kompletterSchueler2002();
    // Two hours in KU are tolerated even with the check on: CalcAbi must return normally and only
    // leave a note.
    kurs(*t3, "KU", 1, false)->FStunden = 2;
    t3->CalcAbi(false, true, false);
    EXPECT_TRUE(t3->erg.InfoText.contains(text("Der Grundkurs im Fach KU im Halbjahr 1 ist nur 2stündig")));
}

TEST(VOGO2002, AtLeast33CoursesWithMarks)
{
    auto s = kompletterSchueler2002();
    for (TCheckKurs* k : s->AlleKurse()) {
        if (k->fach == QLatin1String("KU") || k->fach == QLatin1String("RE"))
            k->vnote = 0;
    }
    s->BaueKurslisten();
    try {
        s->PruefeBelegungsverpflichtungen({2, 2, 0});
        // FAIL records the error and returns from the test; it throws nothing that the handler
        // below could catch. The handler also pins the exception type, as another type would
        // escape and fail the test.
        FAIL();
    } catch (const EZulassung& e) {
        EXPECT_EQ(e.message(), text("Es müssen mindestens 33 Kurse belegt werden"));
        EXPECT_EQ(e.FehlerCode(), fcKeineZulassung);
    }
}

TEST(VOGO2002, ObligationMessages)
{
    // Each row removes one basic course. A nullptr as message means that the check has to pass
    // without an exception.
    const struct {
        const char* fach;
        int sem;
        const char* meldung;
    } faelle[] = {
        {"DE", 3, "Deutsch wurde nicht durchgehend belegt"},
        {"SP", 2, "Im Halbjahr 2 wurde kein Sport-Kurs belegt"},
        {"RE", 3, nullptr}, // the pair of half-years 1 and 2 remains
        {"PW", 1, "Es wurden keine zwei aufeinander folgenden Kurse in Politik gefunden"},
        {"GE", 4, "Es wurden keine 4 Kurse im Prüfungsfach GE gefunden"},
    };
    for (const auto& f : faelle) {
        // A new pupil per row keeps the removals from adding up.
        auto s = kompletterSchueler2002();
        s->AlleKurse().Erase(kurs(*s, f.fach, f.sem, false));
        s->BaueKurslisten();
        const QString m = meldung([&] { s->PruefeBelegungsverpflichtungen({2, 2, 0}); });
        EXPECT_EQ(m, f.meldung ? text(f.meldung) : QStringLiteral("<keine Ausnahme>")) << f.fach;
    }
}

TEST(VOGO2002, ExcusedSportNeedsAReplacementCourse)
{
    auto s = kompletterSchueler2002();
    // Without the exemption a missing sport course throws, as the SP row of the obligation table
    // shows. SportBefreit is indexed by the half-year itself, so entry 3 belongs to the erased
    // course.
    s->AlleKurse().Erase(kurs(*s, "SP", 3, false));
    s->SportBefreit[3] = true;
    s->BaueKurslisten();
    // Must return without an exception; one that escaped would fail the test.
    s->PruefeBelegungsverpflichtungen({2, 2, 0});
    EXPECT_EQ(kurs(*s, "SP", 3, false), nullptr);
}

TEST(VOGO2002, TooManyObligatoryBlockICourses)
{
    // advanced English and French, exam subjects geography and computer
    // science: German, mathematics, biology, art, politics, history and
    // religion are all counted in block I besides exam subjects 3 and 4
    auto s = kompletterSchueler2002();
    for (TCheckKurs* k : s->AlleKurse()) {
        if (k->fach == QLatin1String("FR")) {
            k->lk = true;
            k->typ = ktLK;
            k->FStunden = 5;
        } else if (k->fach == QLatin1String("MA")) {
            k->lk = false;
            k->typ = ktGK;
            k->FStunden = 3;
        } else if (k->fach == QLatin1String("GE") || k->fach == QLatin1String("BI")) {
            // GE and BI give up their exam types, because EK and IF take over as exam subjects 3
            // and 4 below.
            k->typ = ktGK;
        }
    }
    for (int sem = 1; sem <= 4; ++sem) {
        addKurs(*s, QStringLiteral("EK"), fkErdkunde, QStringLiteral("B"), sem, 10, 3, false, ktP3);
        addKurs(*s, QStringLiteral("IF"), fkInformatik, QStringLiteral("C"), sem, 10, 3, false, ktP4);
    }
    setzePF(*s, PLK1, QStringLiteral("EN"), fkEnglisch, QStringLiteral("A"));
    setzePF(*s, PLK2, QStringLiteral("FR"), fkFranzoesisch, QStringLiteral("A"));
    setzePF(*s, PP3, QStringLiteral("EK"), fkErdkunde, QStringLiteral("B"));
    setzePF(*s, PP4, QStringLiteral("IF"), fkInformatik, QStringLiteral("C"));
    s->GetPfL(PP4)->mdl = 10;
    s->GetPfL(PP4)->mdlPruefung = mpaAngesetzt;
    s->PruefePFachUndKurswahlenKonsistenz();
    EXPECT_EQ(meldung([&] { s->CalcAbi(false, true, false); }),
              text("Es mussten zur Erfüllung der Einbringungsverpflichtungen bereits mehr als 22 Kurse in Block I "
                   "eingebracht werden"));
}

TEST(VOGO2002, BlockIWithTooFewGoodCourses)
{
    auto s = kompletterSchueler2002();
    // These are 15 courses, one fewer than the 16 required with at least 5 points.
    const char* gut[] = {"GE1", "GE2", "GE3", "BI1", "BI2", "BI3", "DE1", "DE2", "DE3", "DE4", "PW1", "PW2", "KU1", "KU2", "RE1"};
    for (TCheckKurs* k : s->AlleKurse()) {
        // Advanced courses count in block II and do not help block I, so their marks stay.
        if (k->lk)
            continue;
        // One point instead of 0, because courses with 0 points would not count as taken and the
        // minimum number of courses would fail first.
        k->vnote = 1;
        for (const char* g : gut) {
            if (k->kuerzel == QLatin1String(g))
                k->vnote = 8;
        }
    }
    EXPECT_EQ(meldung([&] { s->CalcAbi(false, true, false); }),
              text("In Block I wurden keine 16 Kurse mit mind. 5 Punkten eingebracht"));
    EXPECT_EQ(code([&] { s->CalcAbi(false, true, false); }), fcKeineZulassung);
}

TEST(VOGO2002, EqualAttemptsPreferOwnValences)
{
    auto s = kompletterSchueler2002();
    TCheckKurs* pw = kurs(*s, "PW", 1, false);
    TValenz* eigen = pw->v;
    TValenz* fremd = addValenz(pw, QStringLiteral("EK"), fkErdkunde, QStringLiteral("B"));
    s->erg.gesamtpunkte = 500;
    s->erg.ErfuellteBedingungen = AbiBedAlle;
    // The field v holds the valence being tried and bestv the one of the best attempt so far. The
    // first attempt after LoescheBestes is stored whatever its valence.
    pw->v = fremd;
    s->LoescheBestes();
    s->SpeichereVersuch(nullptr);
    EXPECT_EQ(pw->bestv, fremd);
    pw->v = eigen;
    // Equal points and conditions: the attempt using the course's own subject replaces the one
    // counting it as EK.
    s->SpeichereVersuch(nullptr);
    EXPECT_EQ(pw->bestv, eigen);
    pw->v = fremd;
    // The reverse order must not change the result, so an equal attempt with a foreign valence is
    // dropped.
    s->SpeichereVersuch(nullptr);
    EXPECT_EQ(pw->bestv, eigen);
    // more points win over own valences
    s->erg.gesamtpunkte = 501;
    s->SpeichereVersuch(nullptr);
    EXPECT_EQ(pw->bestv, fremd);
}

TEST(VOGO2002, ValenceSearchKeepsCountersExact)
{
    Optionen o;
    o.polyvalent = true;
    o.themen = true;
    auto s = kompletterSchueler2002(o);
    s->CalcAbi(true, true, true);
    // The search switches valences and moves courses in and out, adjusting its counters as it
    // goes. Both are recounted here from the final state of the courses.
    int block1 = 0;
    int sport = 0;
    for (const TCheckKurs* k : s->AlleKurse()) {
        block1 += k->eingebracht().contains(abBlock1) ? 1 : 0;
        // Sport is recognised by the category of the current valence, not by the subject code, and
        // counts as soon as the course is used in some block.
        sport += (!k->eingebracht().isEmpty() && k->v->kategorie == fkSport) ? 1 : 0;
    }
    EXPECT_EQ(s->AnzBlock1(), block1);
    EXPECT_EQ(s->AnzSport(), sport);
}

TEST(VOGO2002, ExamSubjectCodesAndFocus)
{
    auto s = kompletterSchueler2002();
    // Codes that belong to other regulations, and the empty code, throw instead of returning
    // nullptr.
    EXPECT_EQ(meldung([&] { s->GetPfL(pkP1); }), text("Prüfungsfachkennung P1 für diese VOGO nicht gültig"));
    EXPECT_EQ(meldung([&] { s->GetPfL(pkOhne); }), text("Prüfungsfachkennung -- für diese VOGO nicht gültig"));
    EXPECT_EQ(meldung([&] { s->SetSchwerpunkt(swpSprachlich); }),
              text("Ein Schwerpunkt wird von der VOGO 2002 nicht unterstützt"));
    EXPECT_NE(s->GetPfL(PGK), nullptr);
}

TEST(VOGO2002, ConsistencyOfExamSubjectsAndChoices)
{
    auto s = kompletterSchueler2002();
    s->PruefePFachUndKurswahlenKonsistenz(); // PP4Ersatz has no subject: not checked
    // Once the subject is filled in, the replacement exam subject is checked like the others and
    // needs a matching course choice.
    setzePF(*s, PP4Ersatz, QStringLiteral("CH"), fkChemie, QStringLiteral("C"));
    try {
        s->PruefePFachUndKurswahlenKonsistenz();
        FAIL();
    } catch (const EFalscheDaten& e) {
        EXPECT_EQ(e.message(), text("Zum angegebenen Prüfungsfach CH wurde keine passende Kurswahl gefunden\n\r"
                                    "Bitte passen Sie die Prüfungsfach-Angabe den Wahlen an"));
    }
}

TEST(VOGO2002, PrecheckMessages)
{
    auto s = kompletterSchueler2002();
    s->GetPfL(PLK2)->lfWaehlbar = false;
    EXPECT_EQ(meldung([&] { s->CalcAbi(false, true, false); }), text("Das Fach EN kann nicht als Leistungsfach gewählt werden"));

    auto t2 = kompletterSchueler2002();
    // The total of subjects stays valid; moving exam subject 3 to field A merely leaves one of the
    // task fields without an exam subject.
    t2->GetPfL(PP3)->aufgabenfeld = QStringLiteral("A");
    EXPECT_EQ(meldung([&] { t2->CalcAbi(false, true, false); }),
              text("Durch die Prüfungsfächer werden nicht alle Aufgabenfelder abgedeckt"));

    auto t3 = kompletterSchueler2002();
    // The record is looked up by subject code, so renaming it hides the information on EN. This is
    // reported as wrong data, not as a refused admission.
    t3->sprache5()->setFach(QStringLiteral("XX"));
    EXPECT_EQ(meldung([&] { t3->CalcAbi(false, true, false); }),
              text("Es wurden keine Vorinformationen zur Fremdsprache EN angegeben"));
    EXPECT_EQ(code([&] { t3->CalcAbi(false, true, false); }), fcFalscheDaten);
}

TEST(VOGO2002, MinimumPointsOfTheNextOralExam)
{
    auto s = kompletterSchueler2002();
    for (PKennungen pk : {PLK1, PLK2})
        s->GetPfL(pk)->klausur = 1;
    TPFLeistungen* ma = s->GetPfL(PLK1);
    ma->mdlPruefung = mpaAngesetzt;
    ma->mdlNull = true;
    // MA is examined a day before EN and is therefore the next oral exam. The null flags mark both
    // results as still open.
    ma->termin = QDateTime(QDate(2026, 6, 2), QTime(9, 0));
    ma->terminNull = false;
    TPFLeistungen* en = s->GetPfL(PLK2);
    en->mdlPruefung = mpaAngesetzt;
    en->mdlNull = true;
    en->termin = QDateTime(QDate(2026, 6, 3), QTime(9, 0));
    en->terminNull = false;
    s->CalcAbi(false, true, false);
    QString np;
    QDateTime npt;
    int mpz = -1;
    EXPECT_TRUE(s->CalcMindestPunktzahl(np, npt, mpz));
    EXPECT_EQ(np, QStringLiteral("MA"));
    EXPECT_EQ(npt, ma->termin);
    // With 9 points the sum would be 11 * 4 / 3 = 14.67 plus 10, still under 25.
    EXPECT_EQ(mpz, 10); // (2 + 10) * 4 / 3 + 10 = 26
    // The mark that was found stays in the record after a successful search.
    EXPECT_EQ(ma->mdl, 10);

    // no oral exam can save the conditions any more
    ma->mdl = 0;
    for (PKennungen pk : {PP3, PP4})
        s->GetPfL(pk)->erg.semester4kurs->vnote = 0;
    // Exam subjects 3 and 4 now add nothing. MA reaches at most 17 * 4 / 3 = 22.67 plus 10, too
    // little for the conditions even with 15 points.
    s->GetPfL(PP3)->klausur = 0;
    s->GetPfL(PP4)->mdl = 0;
    EXPECT_EQ(meldung([&] { s->CalcMindestPunktzahl(np, npt, mpz); }), text("Mindestpunktzahl muß <= 15 sein"));
    EXPECT_EQ(ma->mdl, 0);

    // The marks are unchanged but the message is a different one, so the missing colloquium date
    // is noticed before the search for points.
    s->besondLL = true;
    EXPECT_EQ(meldung([&] { s->CalcMindestPunktzahl(np, npt, mpz); }),
              text("Es fehlt der Termin für das Kolloquium über die besondere Lernleistung"));
}

TEST(VOGO2002, Latinum)
{
    // Turns French into Latin in the language record, the courses and their valences, which have
    // to agree for the courses to be found. With kurse false the courses get 3 points, below the 5
    // needed, and only the earlier marks can decide.
    const auto mitLatein = [](int von, bool kurse) {
        auto s = kompletterSchueler2002();
        TFremdsprache* la = s->sprache7();
        la->setFach(QStringLiteral("LA"));
        la->kategorie = fkLatein;
        la->von = von;
        for (TCheckKurs* k : s->AlleKurse()) {
            if (k->fach == QLatin1String("FR")) {
                k->fach = QStringLiteral("LA");
                k->v->fach = QStringLiteral("LA");
                k->v->kategorie = fkLatein;
                if (!kurse)
                    k->vnote = 3;
            }
        }
        return s;
    };
    {
        auto s = mitLatein(7, true);
        s->CalcAbi(false, true, false);
        EXPECT_EQ(s->erg.latinum, lagross);
    }
    {
        // Latin courses below 5 points: E-phase mark 2 above 4 gives the Latinum
        auto s = mitLatein(7, false);
        s->CalcAbi(false, true, false);
        EXPECT_EQ(s->erg.latinum, lanormal);
        // With the three earlier marks at 4 the result drops one level, and a 5 in note10 then
        // leaves nothing. Only the language record changes, so CalcAbi need not run again.
        s->sprache7()->note112 = 4;
        s->sprache7()->note111 = 4;
        s->sprache7()->note10 = 4;
        s->BestimmeAltsprachen();
        EXPECT_EQ(s->erg.latinum, laklein);
        s->sprache7()->note10 = 5;
        s->BestimmeAltsprachen();
        EXPECT_EQ(s->erg.latinum, lakein);
    }
}
