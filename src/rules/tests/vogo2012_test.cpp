#include "testschueler2005.h"
#include "testhilfen.h"

#include "domain/rulesettings.h"
#include "rules/eabiturbed.h"
#include "rules/echeck.h"
#include "rules/schuelervogo2012.h"

#include <gtest/gtest.h>

using namespace orvik;
using namespace orvik::test;

namespace {

// Each call builds a new pupil, so changes made in one case cannot reach the next. The anonymous
// namespace matters: the VOGO2016 tests define a schueler with the same parameters and another
// return type, and with external linkage the two would clash in one program.
std::unique_ptr<TSchuelerVOGO2012> schueler(const Optionen& o = {})
{
    return kompletterSchueler<TSchuelerVOGO2012>(o, true);
}

// n courses counted in block I; the first `doppelt` are increased-level courses of P1 .. P3
void block1(TSchuelerVOGO2012& s, const std::vector<int>& doppelt, const std::vector<int>& einfach)
{
    // Both lists are emptied first, so a test can refill the same pupil several times and only the
    // latest courses enter the sum. The exam subjects are not touched; the caller sets EN, DE and
    // GE as P1 to P3 beforehand.
    s.Kurse.Clear();
    s.AlleKurse().Clear();
    const char* lf[3] = {"EN", "DE", "GE"};
    for (std::size_t i = 0; i < doppelt.size(); ++i) {
        // The index is spread over subject and half-year: i = 0, 1, 2 are EN, DE and GE in
        // half-year 1, and i = 11 is GE in half-year 4. Twelve marks thus give four courses per
        // subject; a thirteenth would start again at EN in half-year 1.
        TCheckKurs* k = addKurs(s, QString::fromLatin1(lf[i % 3]), fkEnglisch, QStringLiteral("A"),
                                static_cast<int>(i / 3) % 4 + 1, doppelt[i], 5, true, ktENiv);
        k->typ = ktENiv;
    }
    for (std::size_t i = 0; i < einfach.size(); ++i)
        addKurs(s, QStringLiteral("X%1").arg(i / 4), fkKunst, QStringLiteral("A"), static_cast<int>(i % 4) + 1,
                einfach[i], 2, false, ktGNiv2);
    zaehleAlleInBlock1(s);
}

} // namespace

TEST(VOGO2012, CompletePupilEndToEndAtEverySchoolKind)
{
    SettingsScope scope;
    auto s = schueler();
    EXPECT_EQ(s->SchulHerkunftSchluessel(), -1);
    EXPECT_FALSE(s->GetEPhSprachVerpfZweiteFSErf());
    s->CalcAbi(false, true, false);
    EXPECT_TRUE(s->AbiBedErfuellt());
    // 12 double and 24 single courses of 10 points: 480 raw, 400 points
    EXPECT_EQ(s->erg.psblock1, 480);
    // Twelve courses count twice and 24 once, 48 weights in all, so the raw sum is scaled by
    // 40/48: 480 * 40 / 48 = 400.
    EXPECT_EQ(s->erg.block1, 400);
    EXPECT_EQ(s->erg.block2, 200);
    EXPECT_EQ(s->erg.gesamtpunkte, 600);
    // 17/3 - 600/180 = 2.33, of which one decimal is kept.
    EXPECT_DOUBLE_EQ(s->erg.durchschnitt, 2.3);
    EXPECT_TRUE(s->erg.ErfuellteBedingungen.contains(abLK25Punkte));

    for (SchulArten art : {saKolleg, saAbendGymnasium, saIGS}) {
        auto p = schueler();
        p->SchulArt = art;
        p->CalcAbi(false, true, false);
        EXPECT_TRUE(p->AbiBedErfuellt()) << art;
        EXPECT_EQ(p->erg.block1, 400) << art;
    }
}

TEST(VOGO2012, WeeklyHoursBySchoolKind)
{
    TSchuelerVOGO2012 s(QStringLiteral("1"));
    // Only the Gymnasium rows differ in duration alone: 12 years ask for 34 hours a week, 13 years
    // for 32. One pupil serves all rows, so each row has to set both the school kind and the
    // duration.
    const struct {
        SchulArten art;
        int dauer;
        int stunden;
    } faelle[] = {{saKolleg, 13, 30}, {saAbendGymnasium, 12, 22}, {saGymnasium, 12, 34}, {saGymnasium, 13, 32}};
    for (const auto& f : faelle) {
        s.SchulArt = f.art;
        s.setDauerBildungsgang(f.dauer);
        EXPECT_EQ(s.MindestWochenstunden(), f.stunden);
    }
}

TEST(VOGO2012, Block1ConversionAndThresholds)
{
    TSchuelerVOGO2012 s(QStringLiteral("1"));
    // The scale is 40/48 with rounding to the nearest point: 239 gives 199.17 and becomes 199, 241
    // gives 200.83 and becomes 201. 720 is the largest raw sum, 12 * 15 * 2 + 24 * 15.
    EXPECT_EQ(s.Block1Umrechnung(240), 200);
    EXPECT_EQ(s.Block1Umrechnung(239), 199);
    EXPECT_EQ(s.Block1Umrechnung(241), 201);
    EXPECT_EQ(s.Block1Umrechnung(720), 600);
    setzePF(s, pkP1, QStringLiteral("EN"), fkEnglisch, QStringLiteral("A"));
    setzePF(s, pkP2, QStringLiteral("DE"), fkDeutsch, QStringLiteral("A"));
    setzePF(s, pkP3, QStringLiteral("GE"), fkGeschichte, QStringLiteral("B"));

    // 239 raw points: 12 double courses of 5 (120) and 24 single ones making 119
    std::vector<int> einfach(24, 5);
    // One point less than 24 * 5 is enough: 239 raw points convert to 199, just under the 200
    // needed.
    einfach[0] = 4;
    block1(s, std::vector<int>(12, 5), einfach);
    EXPECT_EQ(meldung([&] { s.BerechneBlock1(); }), text("In Block I wurden keine 200 Punkte erreicht"));
    EXPECT_EQ(s.erg.psblock1, 239);
    EXPECT_EQ(s.erg.block1, 199);

    // 20 single courses with 5 points and more, only 8 double ones
    std::vector<int> doppelt(12, 15);
    // Eight double courses of 15 and four of 4 give 2 * 136 = 272, the single ones 240. These 512
    // raw points convert to about 427, so the points suffice and the message has to come from the
    // rule of nine double courses.
    for (int i = 8; i < 12; ++i)
        doppelt[static_cast<std::size_t>(i)] = 4;
    std::vector<int> e2(24, 10);
    block1(s, doppelt, e2);
    EXPECT_EQ(meldung([&] { s.BerechneBlock1(); }),
              text("In Block I wurden keine 9 Kurse in zweifacher Wertung mit mind. 5 Punkten eingebracht"));
    // 19 single courses with 5 points
    std::vector<int> e3(24, 15);
    // The sum is 360 + 19 * 15 = 645 and all twelve double courses have 15 points, so only the
    // count of single courses falls short.
    for (int i = 0; i < 5; ++i)
        e3[static_cast<std::size_t>(i)] = 0;
    block1(s, std::vector<int>(12, 15), e3);
    EXPECT_EQ(meldung([&] { s.BerechneBlock1(); }),
              text("In Block I wurden keine 20 Kurse in einfacher Wertung mit mind. 5 Punkten eingebracht"));
    EXPECT_EQ(code([&] { s.BerechneBlock1(); }), fcKeineZulassung);
}

TEST(VOGO2012, FifthIncreasedLevelCourseCountsOnce)
{
    TSchuelerVOGO2012 s(QStringLiteral("1"));
    setzePF(s, pkP1, QStringLiteral("EN"), fkEnglisch, QStringLiteral("A"));
    setzePF(s, pkP2, QStringLiteral("DE"), fkDeutsch, QStringLiteral("A"));
    setzePF(s, pkP3, QStringLiteral("GE"), fkGeschichte, QStringLiteral("B"));
    block1(s, std::vector<int>(12, 10), std::vector<int>(23, 10));
    // block1 has already made GE courses for half-years 1 to 4, the last at index 11. This one is
    // a second GE course in half-year 4 and the fifth of P3; with 12 + 23 others it completes the
    // 36.
    TCheckKurs* fuenfter = addKurs(s, QStringLiteral("GE"), fkGeschichte, QStringLiteral("B"), 4, 3, 5, true, ktENiv);
    fuenfter->typ = ktENiv;
    // The course was added after block1 had marked its own courses as counted, so the marking has
    // to run again.
    zaehleAlleInBlock1(s);
    EXPECT_NO_THROW(s.BerechneBlock1());
    // 12 * 10 * 2 = 240 for the double courses and 23 * 10 = 230 for the single ones. The fifth
    // course adds its 3 points once; doubled it would add 6.
    EXPECT_EQ(s.erg.psblock1, 240 + 230 + 3);
}

TEST(VOGO2012, ConditionsAndAverage)
{
    auto s = schueler();
    // P3 with 20 weighted points, P1 and P2 below
    s->PF(0)->klausur = 4;
    s->PF(1)->klausur = 4;
    // Exam marks weigh four times, so 5 points make 20 while the 4 points of P1 and P2 make 16.
    // One of the three subjects reaching 20 is enough.
    s->PF(2)->klausur = 5;
    s->erg.block1 = 300;
    s->BerechneAbiErgebnis();
    EXPECT_TRUE(s->erg.ErfuellteBedingungen.contains(abLK25Punkte));
    // the special learning achievement in place of P4
    s->besondLL = true;
    s->BLLSchriftl = 12;
    s->BLLKolloqium = 9;
    s->BerechneAbiErgebnis();
    EXPECT_EQ(s->BLLMehrfach, 44);
    // P4 has to drop to 0 when the achievement replaces it, otherwise six results would enter
    // block II instead of five.
    EXPECT_EQ(s->PF(3)->erg.mehrfach, 0);
    EXPECT_TRUE(s->BlockVerteilungInfoText.text().contains(text("besonderen Lernleistung")));

    // The average is 17/3 - total/180, cut after one decimal and not rounded: 319 gives 3.894 and
    // becomes 3.8, 823 gives 1.094 and becomes 1.0. 822 and 318 hit 1.1 and 3.9 exactly, where a
    // small floating-point error would cut one step too low. Below 300 points there is no average,
    // hence 0.0.
    const struct {
        int gesamt;
        double schnitt;
    } faelle[] = {{822, 1.1}, {823, 1.0}, {300, 4.0}, {318, 3.9}, {319, 3.8}, {299, 0.0}};
    for (const auto& f : faelle) {
        auto p = schueler();
        p->erg.durchschnitt = 2.5; // left by an earlier attempt
        p->BerechneAbiErgebnis();
        p->erg.block1 = f.gesamt - p->erg.block2;
        p->BerechneAbiErgebnis();
        EXPECT_DOUBLE_EQ(p->erg.durchschnitt, f.schnitt) << f.gesamt;
    }
}

TEST(VOGO2012, SportTotalGrade)
{
    auto s = schueler();
    setzeFach(s->PF(4), "SP", fkSport, "");
    s->PF(4)->mdl = 2;
    s->PF(4)->mdlNull = false;
    // The highest total grade allowed depends on the oral mark: 6 for an oral mark of 2, and 3 for
    // an oral mark of 0 further down. With 9 oral points no total grade is asked for.
    s->setSportGesamt(7);
    EXPECT_EQ(meldung([&] { s->BerechneAbiErgebnis(); }), text("Die Sport-Gesamtnote darf nicht höher als 06 Punkte sein."));
    s->setSportGesamt(std::nullopt);
    EXPECT_EQ(meldung([&] { s->BerechneAbiErgebnis(); }), text("Bitte geben Sie für Sport eine Gesamtnote ein."));
    EXPECT_EQ(code([&] { s->BerechneAbiErgebnis(); }), fcFalscheDaten);
    s->PF(4)->mdl = 0;
    s->setSportGesamt(4);
    EXPECT_EQ(meldung([&] { s->BerechneAbiErgebnis(); }), text("Die Sport-Gesamtnote darf nicht höher als 03 Punkte sein."));
    s->PF(4)->mdl = 9;
    s->setSportGesamt(std::nullopt);
    EXPECT_NO_THROW(s->BerechneAbiErgebnis());
    setzeFach(s->PF(2), "SP", fkSport, "");
    EXPECT_EQ(meldung([&] { s->BerechneAbiErgebnis(); }), text("Sport darf nicht P3 sein."));
}

TEST(VOGO2012, CourseMinimumIs36)
{
    SettingsScope scope;
    auto s = schueler();
    // 42 courses; 7 at 0 points leave 35 with a mark
    int n = 0;
    for (TCheckKurs* k : s->AlleKurse()) {
        if ((k->fach == QLatin1String("SF") || k->fach == QLatin1String("PW") || k->fach == QLatin1String("KU"))
            && n < 7) {
            k->setNote(0);
            ++n;
        }
    }
    s->BaueKurslisten();
    EXPECT_EQ(meldung([&] { s->PruefeBelegungsverpflichtungen({1000, 1000, 1000}); }),
              text("Es müssen mindestens 36 Kurse belegt werden"));
}

TEST(VOGO2012, CollegeAndEveningSchoolObligations)
{
    SettingsScope scope;
    // a college pupil with the sport focus has no obligation beyond the exam subjects
    {
        auto s = schueler();
        s->SchulArt = saKolleg;
        s->SetSchwerpunkt(swpSportlich);
        // Setting the mark to 0 takes a course out of the obligations without removing it from the
        // list.
        for (TCheckKurs* k : s->AlleKurse()) {
            if (k->fach == QLatin1String("SF") || k->fach == QLatin1String("KU"))
                k->setNote(0);
        }
        for (int sem = 1; sem <= 4; ++sem)
            addKurs(*s, QStringLiteral("PH"), fkPhysik, QStringLiteral("C"), sem, 8, 3);
        s->BaueKurslisten();
        EXPECT_EQ(meldung([&] { s->PruefeBelegungsverpflichtungen({1000, 1000, 1000}); }), text("<keine Ausnahme>"));
    }
    // a college pupil of the linguistic focus with German as P2 needs the
    // second language only through; with German as P3 on increased level
    {
        auto s = schueler();
        s->SchulArt = saKolleg;
        s->BaueKurslisten();
        EXPECT_EQ(meldung([&] { s->PruefeBelegungsverpflichtungen({1000, 1000, 1000}); }), text("<keine Ausnahme>"));
        // Only the exam subjects are exchanged; the courses that passed just now stay as they are,
        // so the list is not rebuilt. The new message comes from German moving from P2 to P3.
        setzeFach(s->PF(1), "GE", fkGeschichte, "B");
        setzeFach(s->PF(2), "DE", fkDeutsch, "A");
        EXPECT_EQ(meldung([&] { s->PruefeBelegungsverpflichtungen({1000, 1000, 1000}); }),
                  text("Eine weitere Fremdsprache wurde nicht durchgehend auf eNiv belegt"));
    }
    // an evening-school pupil of the scientific focus needs no arts, religion or seminar
    {
        auto s = schueler();
        s->SchulArt = saAbendGymnasium;
        s->SetSchwerpunkt(swpNaturwissenschaftlich);
        // With this flag on, the RE courses set to 0 below would count against a pupil who has to
        // take religion.
        s->religionsunterricht = true;
        setzeFach(s->PF(0), "MA", fkMathematik, "C");
        setzeFach(s->PF(1), "BI", fkBiologie, "C");
        setzeFach(s->PF(3), "EN", fkEnglisch, "A");
        setzeFach(s->PF(4), "DE", fkDeutsch, "A");
        for (TCheckKurs* k : s->AlleKurse()) {
            // The flag and the course type are changed together: MA, BI and GE go to increased
            // level, a former increased-level course of another subject falls back to ktGNiv3, and
            // the rest keep their type. Changing just one of the two would leave a course that
            // contradicts itself.
            const bool lk = k->fach == QLatin1String("MA") || k->fach == QLatin1String("BI") || k->fach == QLatin1String("GE");
            k->lk = lk;
            k->typ = lk ? ktENiv : (k->typ == ktENiv ? ktGNiv3 : k->typ);
            if (k->fach == QLatin1String("SF") || k->fach == QLatin1String("KU") || k->fach == QLatin1String("RE"))
                k->setNote(0);
        }
        for (int sem = 1; sem <= 4; ++sem) {
            addKurs(*s, QStringLiteral("PH"), fkPhysik, QStringLiteral("C"), sem, 8, 3);
            addKurs(*s, QStringLiteral("CH"), fkChemie, QStringLiteral("C"), sem, 8, 3);
        }
        s->BaueKurslisten();
        EXPECT_EQ(meldung([&] { s->PruefeBelegungsverpflichtungen({1000, 1000, 1000}); }), text("<keine Ausnahme>"));
        // the Gymnasium pupil with the same courses fails the arts obligation
        s->SchulArt = saGymnasium;
        EXPECT_NE(meldung([&] { s->PruefeBelegungsverpflichtungen({1000, 1000, 1000}); }), text("<keine Ausnahme>"));
    }
    // an evening-school pupil of the social-science focus with mathematics as
    // P1 needs mathematics once on increased level
    {
        auto s = schueler();
        s->SchulArt = saAbendGymnasium;
        s->SetSchwerpunkt(swpGesellschaftlich);
        setzeFach(s->PF(0), "MA", fkMathematik, "C");
        setzeFach(s->PF(1), "EN", fkEnglisch, "A");
        setzeFach(s->PF(3), "DE", fkDeutsch, "A");
        for (TCheckKurs* k : s->AlleKurse()) {
            const bool lk = k->fach == QLatin1String("MA") || k->fach == QLatin1String("EN") || k->fach == QLatin1String("GE");
            k->lk = lk;
            k->typ = lk ? ktENiv : (k->typ == ktENiv ? ktGNiv3 : k->typ);
        }
        s->BaueKurslisten();
        EXPECT_EQ(meldung([&] { s->PruefeBelegungsverpflichtungen({1000, 1000, 1000}); }), text("<keine Ausnahme>"));
    }
}

TEST(VOGO2012, CountedCoursesOfCollegeAndEveningSchool)
{
    SettingsScope scope;
    // an evening-school pupil: two courses of a natural science besides the
    // exam subjects, German and mathematics; filled up to 36
    auto s = schueler();
    s->SchulArt = saAbendGymnasium;
    for (int sem = 1; sem <= 4; ++sem)
        addKurs(*s, QStringLiteral("PH"), fkPhysik, QStringLiteral("C"), sem, 1, 3);
    s->CalcAbi(false, true, false);
    EXPECT_TRUE(s->AbiBedErfuellt());
    int anzahl = 0;
    int physik = 0;
    for (const TCheckKurs* k : s->Kurse) {
        if (k->eingebracht().contains(abBlock1)) {
            ++anzahl;
            physik += k->fach == QLatin1String("PH") ? 1 : 0;
        }
    }
    EXPECT_EQ(anzahl, 36);
    EXPECT_EQ(physik, 0); // biology as P5 covers the science
}

TEST(VOGO2012, ReligionTriesTakeTheBestPair)
{
    SettingsScope scope;
    auto s = schueler();
    // two Philosophie courses of 14 and 13 points beside religion of 10
    addKurs(*s, QStringLiteral("PL"), fkPhilosophie, QStringLiteral("B"), 3, 14, 2, false, ktGNiv2);
    // The two courses lie in consecutive half-years, and the counter below expects both of them in
    // block I, not just the better one.
    addKurs(*s, QStringLiteral("PL"), fkPhilosophie, QStringLiteral("B"), 4, 13, 2, false, ktGNiv2);
    s->CalcAbi(false, true, false);
    int philo = 0;
    for (const TCheckKurs* k : s->Kurse)
        philo += k->fach == QLatin1String("PL") && k->eingebracht().contains(abBlock1) ? 1 : 0;
    EXPECT_EQ(philo, 2);
}

TEST(VOGO2012, ConditionTexts)
{
    // The set holds the fulfilled conditions and the message names one that is missing. The flag
    // chooses between "not reached" and "can no longer be reached", and the error code follows it.
    const EAbiturBed2012 a({abPK25Punkte, ab100Punkte}, false);
    EXPECT_EQ(a.message(), text("Es wurden keine 20 Punkte im P1, P2 oder P3 erreicht"));
    EXPECT_EQ(a.FehlerCode(), fcAbiBedNichtErfuellt);
    const EAbiturBed2012 b({abLK25Punkte, abPK25Punkte}, true);
    EXPECT_EQ(b.message(), text("Es können keine 100 Punkte mehr in Block II erreicht werden"));
    EXPECT_EQ(b.FehlerCode(), fcAbiBedNichtErfuellbar);
}

TEST(VOGO2012, Regulation2014IsCheckedByTheSameRules)
{
    SettingsScope scope;
    auto p = TCheckSchueler::GetVOGOSchuelerClass(VOGO2014).Create(QStringLiteral("2014"));
    auto* s = dynamic_cast<TSchuelerVOGO2012*>(p.get());
    // p owns the pupil and s only points into it. ASSERT_NE ends the test here if the class is not
    // derived from TSchuelerVOGO2012, before s is dereferenced.
    ASSERT_NE(s, nullptr);
    fuelleKomplett2005(*s, {}, true);
    s->CalcAbi(false, true, false);
    EXPECT_TRUE(s->AbiBedErfuellt());
    EXPECT_EQ(s->erg.block1, 400);
}

TEST(VOGO2012, IntroductoryPhaseAsRegulation2005)
{
    SettingsScope scope;
    auto s = std::make_unique<TSchuelerVOGO2012>(QStringLiteral("11"));
    ephGrunddaten(*s);
    fuelleEPh2005(*s);
    EXPECT_EQ(meldung([&] { s->EPhCheckBelegung(); }), text("<keine Ausnahme>"));
    for (TCheckKurs* k : s->AlleKurse()) {
        // Only the category is changed and fach stays GE. The check then misses history, so it
        // goes by category and not by the subject's name.
        if (k->fach == QLatin1String("GE"))
            k->v->kategorie = fkErdkunde;
    }
    EXPECT_EQ(meldung([&] { s->EPhCheckBelegung(); }), text("EPhase: Geschichte wurde nicht ausreichend belegt"));
    EXPECT_EQ(code([&] { s->EPhCheckBelegung(); }), fc11BelegungNichtErfuellt);
}

TEST(VOGO2012, NextOralExamLeavesNoTrialMark)
{
    SettingsScope scope;
    auto s = schueler();
    s->CalcAbi(false, true, false);
    // an oral exam in P2 without its mark yet
    s->PF(1)->mdlPruefung = mpaAngesetzt;
    s->PF(1)->mdlNull = true;
    s->PF(1)->mdl = 0;
    s->PF(1)->termin = QDateTime(QDate(2027, 6, 1), QTime(9, 0));
    QString fach;
    QDateTime termin;
    // Starts at -1 so that the expected 0 proves the call has written a result.
    int punkte = -1;
    EXPECT_TRUE(s->CalcMindestPunktzahl(fach, termin, punkte));
    EXPECT_EQ(fach, QStringLiteral("DE"));
    EXPECT_EQ(punkte, 0); // the conditions hold with any oral mark
    // The search for the lowest sufficient mark must leave the stored mark as it found it.
    EXPECT_EQ(s->PF(1)->mdl, 0);
}
