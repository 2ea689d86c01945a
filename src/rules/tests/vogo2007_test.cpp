/*
 * Pins the 2007 upper-secondary rules by building a complete pupil, changing a few fields and
 * comparing results or exception texts with fixed values. CalcAbi takes a pupil through the whole
 * calculation; other tests enter later, at VerteileBloecke, PruefeBelegungsverpflichtungen or
 * BerechneBlock1. Those that alter courses or exam subjects and then call one of the first two run
 * BaueKurslisten in between. Pupils are not shared between tests, and table rows that modify a
 * pupil build a new one. The 2005 and 2008 rule classes appear where a result is compared across
 * regulations.
 */
#include "testschueler2005.h"
#include "testhilfen.h"

#include "domain/rulesettings.h"
#include "rules/eabiturbed.h"
#include "rules/echeck.h"
#include "rules/schuelervogo2008.h"

#include <gtest/gtest.h>

using namespace orvik;
using namespace orvik::test;

namespace {

template <typename T = TSchuelerVOGO2007>
std::unique_ptr<T> schueler(const Optionen& o = {})
{
    return kompletterSchueler<T>(o, true);
}

} // namespace

TEST(VOGO2007, CompletePupilEndToEnd)
{
    auto s = schueler();
    s->FFArbeitThema = QStringLiteral("Zeit");
    s->FFArbeitLeistung = 7;
    s->PruefePFachUndKurswahlenKonsistenz();
    s->CalcAbi(false, true, false);
    EXPECT_TRUE(s->AbiBedErfuellt());
    EXPECT_EQ(s->AnzBlock1(), 36);
    EXPECT_EQ(s->erg.psblock1, 8 * 20 + 28 * 10);
    EXPECT_EQ(s->erg.block1, 400);
    // Five exams at 10 points, each times four.
    EXPECT_EQ(s->erg.block2, 5 * 40);
    EXPECT_EQ(s->erg.gesamtpunkte, 600);
    EXPECT_DOUBLE_EQ(s->erg.durchschnitt, 2.3);
    EXPECT_EQ(kurs(*s, "EN", 4)->eingebracht(), AbiBloeckeSet{abBlock1});
    EXPECT_LE(s->AnzSport(), 3);
    // The mark is padded to two digits, and a non-breaking space (0x00A0) stands before "Punkte";
    // an ordinary space would fail the comparison.
    EXPECT_EQ(s->erg.AbiZeugnisBemerkungen, text("Thema und Ergebnis der Facharbeit: Zeit (07") + QChar(0x00A0) + text("Punkte)"));
}

TEST(VOGO2007, WeeklyHoursAreTheSameForEverySchoolKind)
{
    for (SchulArten art : {saGymnasium, saAbendGymnasium, saKolleg}) {
        auto s = schueler();
        s->SchulArt = art;
        EXPECT_EQ(s->MindestWochenstunden(), 32);
        s->CalcAbi(false, true, false);
        EXPECT_TRUE(s->AbiBedErfuellt());
    }
}

TEST(VOGO2007, AverageGradeTableEdges)
{
    // The rows sit on both sides of a step. They fit 17/3 - points/180 cut, not rounded, to one
    // decimal and held at 1.0 at the top: 823 gives 1.094, so 1.0, while 822 gives exactly 1.1. A
    // step is 18 points wide, as from 822 to 804.
    const struct {
        int punkte;
        double note;
    } faelle[] = {{900, 1.0}, {823, 1.0}, {822, 1.1}, {805, 1.1}, {804, 1.2}, {643, 2.0}, {642, 2.1},
                  {319, 3.8}, {318, 3.9}, {301, 3.9}, {300, 4.0}};
    for (const auto& f : faelle)
        EXPECT_DOUBLE_EQ(TSchuelerVOGO2007::Durchschnitt(f.punkte), f.note) << f.punkte;
}

TEST(VOGO2007, AverageBelowThreeHundredIsNotCarriedOver)
{
    // an attempt below 300 points does not inherit the average of an earlier one
    auto s = schueler();
    s->CalcAbi(false, true, false);
    EXPECT_DOUBLE_EQ(s->erg.durchschnitt, 2.3);
    s->erg.block1 = 0;
    s->BerechneAbiErgebnis();
    EXPECT_EQ(s->erg.gesamtpunkte, 200);
    EXPECT_DOUBLE_EQ(s->erg.durchschnitt, 0.0);
}

TEST(VOGO2007, WeightedExamResults)
{
    TSchuelerVOGO2007 s(QStringLiteral("1"));
    // Without an oral the written mark counts four times. With one, written and oral weigh 2:1 on
    // the same scale: (2 * 11 + 7) * 4 / 3 = 38.67, rounded to 39.
    EXPECT_EQ(s.PruefungsergebnisSchriftlich(11, 7, mpaKeine), 44);
    EXPECT_EQ(s.PruefungsergebnisSchriftlich(11, 7, mpaAngesetzt), 39); // 116/3 = 38.67
    EXPECT_EQ(s.PruefungsergebnisSchriftlich(10, 7, mpaAngesetzt), 36); // 108/3
    // A value in the last argument replaces the calculation: 12 * 4 = 48, whatever the three marks
    // before it are.
    EXPECT_EQ(s.PruefungsergebnisSportLF(3, 3, 3, mpaKeine, 12), 48);
    // Practical and written weigh the same: (12 + 9) / 2 * 4 = 42. The 0 in third place has no
    // effect because no oral is set.
    EXPECT_EQ(s.PruefungsergebnisSportLF(12, 9, 0, mpaKeine, std::nullopt), 42);
    // A zero in one part limits the result to 12; the plain mean would give 18.
    EXPECT_EQ(s.PruefungsergebnisSportLF(0, 9, 0, mpaKeine, std::nullopt), 12);
    // The oral is first merged with the written mark, (2 * 9 + 6) / 3 = 8, and then averaged with
    // the practical 12: 10 * 4 = 40.
    EXPECT_EQ(s.PruefungsergebnisSportLF(12, 9, 6, mpaAngesetzt, std::nullopt), 40); // 120/3
    EXPECT_EQ(s.PruefungsergebnisSportP5(10, 7, std::nullopt), 36);                    // 108/3
    // The limit of 12 applies here too, since (2 * 0 + 15) * 4 / 3 would be 20. The next call
    // shows that a given third argument overrides the limit.
    EXPECT_EQ(s.PruefungsergebnisSportP5(0, 15, std::nullopt), 12);
    EXPECT_EQ(s.PruefungsergebnisSportP5(0, 15, 10), 40);
    EXPECT_EQ(s.PruefungsergebnisMuendlich(8), 32);
    // From here on the practical mark drops out: 5 * 4 = 20 in the next call. In the last one the
    // oral is set and is 0, so the limit of 12 applies although (2 * 9 + 0) * 4 / 3 would be 24.
    s.SportAttest = true;
    EXPECT_EQ(s.PruefungsergebnisSportP5(12, 5, std::nullopt), 20);
    EXPECT_EQ(s.PruefungsergebnisSportLF(12, 9, 0, mpaAngesetzt, std::nullopt), 12);
}

TEST(VOGO2007, BlockIConversionAtItsThresholds)
{
    TSchuelerVOGO2007 a(QStringLiteral("1"));
    TSchuelerVOGO2008 b(QStringLiteral("2"));
    // Both classes scale by 40/44, but 2007 cuts the fraction and 2008 rounds it. 221 gives 200.9,
    // hence 200 and 201; 219 gives 199.09, hence 199 in both.
    const struct {
        int roh;
        int b2007;
        int b2008;
    } faelle[] = {{220, 200, 200}, {219, 199, 199}, {221, 200, 201}, {440, 400, 400}, {11, 10, 10}, {12, 10, 11}};
    for (const auto& f : faelle) {
        EXPECT_EQ(a.Block1Umrechnung(f.roh), f.b2007) << f.roh;
        EXPECT_EQ(b.Block1Umrechnung(f.roh), f.b2008) << f.roh;
    }
}

TEST(VOGO2007, BlockIThresholds)
{
    // all marks 4 except the advanced courses: 28 single courses below 5 points
    Optionen o;
    o.note = 4;
    auto s = schueler(o);
    // Raising the advanced courses keeps the points threshold out of play: 8 * 30 + 28 * 4 = 352,
    // which converts to 320. Only the count of courses with 5 points or more can then fail.
    for (TCheckKurs* k : s->AlleKurse()) {
        if (k->lk)
            k->setNote(15);
    }
    EXPECT_EQ(meldung([&] { s->CalcAbi(false, true, false); }),
              text("In Block I wurden keine 24 Kurse in einfacher Wertung mit mind. 5 Punkten eingebracht"));
    Optionen o3;
    o3.note = 3;
    auto t = schueler(o3);
    // At 3 points throughout, 44 * 3 = 132 converts to 120. Too few courses reach 5 points as
    // well, yet the missing 200 points are what gets reported.
    EXPECT_EQ(meldung([&] { t->CalcAbi(false, true, false); }), text("In Block I wurden keine 200 Punkte erreicht"));
    EXPECT_EQ(code([&] { t->CalcAbi(false, true, false); }), fcKeineZulassung);
}

TEST(VOGO2007, FifthAdvancedCourseCountsSingle)
{
    auto s = schueler();
    s->CalcAbi(false, true, false);
    // a fifth increased-level English course in block I
    TCheckKurs* extra = kurs(*s, "FR", 1);
    extra->v->fach = QStringLiteral("EN");
    extra->typ = ktENiv;
    extra->setNote(3);
    // Only the sum is formed again, on the selection CalcAbi made. The changed course adds 3,
    // giving 433; doubled it would give 436.
    s->BerechneBlock1();
    // it replaces a single 10-point course and counts single itself
    EXPECT_EQ(s->erg.psblock1, 8 * 20 + 27 * 10 + 3);
}

TEST(VOGO2007, ConditionFailureTexts)
{
    // The set holds the conditions already met, and the message names one that is missing. The
    // flag picks the wording: true for "can no longer be reached", false for "was not reached".
    // With several missing, the P1/P2 condition comes before the three-subject one, and that
    // before the 100 points.
    EXPECT_EQ(EAbiturBed2007({abLK25Punkte, abPK25Punkte}, true).message(),
              text("Es können keine 100 Punkte mehr in Block II erreicht werden"));
    EXPECT_EQ(EAbiturBed2007({abLK25Punkte, abPK25Punkte}, false).message(),
              text("Es wurden keine 100 Punkte in Block II erreicht"));
    EXPECT_EQ(EAbiturBed2007({ab100Punkte}, false).message(), text("Es wurden keine 20 Punkte im P1 oder P2 erreicht"));
    EXPECT_EQ(EAbiturBed2007({abLK25Punkte}, true).message(),
              text("Es können keine 20 Punkte mehr in drei Prüfungsfächern erreicht werden"));
    EXPECT_EQ(EAbiturBed2007({}, true).FehlerCode(), fcAbiBedNichtErfuellbar);
    // a pupil with weak exams: block II below 100
    auto s = schueler();
    // Three exams at 5 points give 20 each and two at 4 give 16 each: 60 + 32 = 92. Both 20-point
    // conditions hold, so only the 100 points are missed.
    for (int i = 0; i < 3; ++i)
        s->PF(i)->klausur = 5;
    s->PF(3)->klausur = 4;
    s->PF(4)->mdl = 4;
    s->CalcAbi(false, true, false);
    EXPECT_EQ(s->erg.block2, 92);
    EXPECT_EQ(s->erg.ErfuellteBedingungen, (AbiBedingungenSet{abLK25Punkte, abPK25Punkte}));
    EXPECT_FALSE(s->AbiBedErfuellt());
}

TEST(VOGO2007, ObligationChanges)
{
    const struct {
        const char* name;
        int dauer;
        std::function<void(TSchuelerVOGO2007&)> aendern;
        const char* text;
    } faelle[] = {
        {"complete", 12, [](TSchuelerVOGO2007&) {}, "<keine Ausnahme>"},
        {"complete, 13 years", 13, [](TSchuelerVOGO2007&) {}, "<keine Ausnahme>"},
        {"seminar through", 12, [](TSchuelerVOGO2007& s) { kurs(s, "SF", 4)->sem = 3; },
         "Das Seminarfach wurde nicht durchgehend belegt"},
        {"seminar twice is enough with 13 years", 13, [](TSchuelerVOGO2007& s) { kurs(s, "SF", 4)->sem = 3; },
         "<keine Ausnahme>"},
        {"seminar, 13 years", 13,
         [](TSchuelerVOGO2007& s) {
             // Leaves seminar courses in half-years 1, 3 and 3: three courses, but no two
             // neighbouring half-years.
             kurs(s, "SF", 4)->sem = 3;
             kurs(s, "SF", 2)->sem = 3;
         },
         "Das Seminarfach wurde nicht ausreichend belegt"},
        {"religion in 3 and 4", 12,
         [](TSchuelerVOGO2007& s) {
             kurs(s, "RE", 3)->sem = 2;
             kurs(s, "RE", 4)->sem = 2;
         },
         "Religion, Werte und Normen oder Philosophie wurden nicht durchgehend belegt"},
        {"religion, 13 years", 13,
         [](TSchuelerVOGO2007& s) {
             // Leaves religion in half-years 1, 1, 3 and 3, so again no neighbouring pair,
             // although there are four courses.
             kurs(s, "RE", 2)->sem = 3;
             kurs(s, "RE", 4)->sem = 1;
         },
         "Religion, Werte und Normen oder Philosophie wurden nicht ausreichend belegt"},
        {"no religious education: task field B", 12,
         [](TSchuelerVOGO2007& s) {
             s.religionsunterricht = false;
             for (TCheckKurs* k : s.AlleKurse()) {
                 if (k->fach == QLatin1String("RE") || k->fach == QLatin1String("PW"))
                     k->v->aufgabenfeld = QStringLiteral("A");
             }
         },
         "Es wurden keine zwei aufeinander folgenden Kurse in einem Fach aus Aufgabenfeld B gefunden, das nicht "
         "Prüfungsfach ist"},
        {"excused from sport in 1 and 2, 13 years", 13,
         [](TSchuelerVOGO2007& s) {
             // The array is indexed by half-year, starting at 1. Changing the category below takes
             // the sport courses out of the count, so the excuse alone has to satisfy the rule.
             s.SportBefreit[1] = true;
             s.SportBefreit[2] = true;
             for (TCheckKurs* k : s.AlleKurse()) {
                 if (k->fach == QLatin1String("SP"))
                     k->v->kategorie = fkErdkunde;
             }
         },
         "<keine Ausnahme>"},
        {"one half-year of sport, 13 years", 13,
         [](TSchuelerVOGO2007& s) {
             for (TCheckKurs* k : s.AlleKurse()) {
                 if (k->fach == QLatin1String("SP"))
                     k->sem = 1;
             }
         },
         "Es wurden nicht mindestens zwei Halbjahre Sport belegt"},
    };
    for (const auto& f : faelle) {
        auto s = schueler();
        s->setDauerBildungsgang(f.dauer);
        f.aendern(*s);
        // The lists must be built after the change, because the check that follows works on the
        // altered courses.
        s->BaueKurslisten();
        EXPECT_EQ(meldung([&] { s->PruefeBelegungsverpflichtungen({}); }), text(f.text)) << f.name;
    }
}

TEST(VOGO2007, SportExamSubjectRemark)
{
    auto s = schueler();
    s->SportPraktisch = 9;
    s->PF(4)->kategorie = fkSport;
    s->PF(4)->fach = QStringLiteral("SP");
    s->BaueKurslisten();
    s->VerteileBloecke({}, 1);
    EXPECT_TRUE(s->erg.AbiZeugnisBemerkungen.startsWith(text("In Sport enthält die Prüfung einen praktischen Teil (09")
                                                          + QChar(0x00A0) + text("Punkte).") + QChar(13)));
    EXPECT_GE(s->AnzSport(), 4); // the exam subject's four courses
    EXPECT_LE(s->AnzSport(), 5);
}

TEST(VOGO2007, BothRunsPerAttempt)
{
    auto s = schueler();
    s->BaueKurslisten();
    s->VerteileBloecke({}, 1);
    const int b1 = s->erg.block1;
    s->VerteileBloecke({}, 0);
    EXPECT_EQ(s->erg.block1, b1);
}

namespace {
// Sends 40 random pupils through CalcAbi and returns how many pass, so the caller can demand all
// 40. The fixed seed and the one generator shared by the loop make each pupil depend on those
// drawn before.
template <typename T>
int zufallsRunde(bool seminar)
{
    std::mt19937 rng(7);
    int bestanden = 0;
    for (int n = 0; n < 40; ++n) {
        auto s = zufallsSchueler<T>(rng, seminar);
        try {
            s->CalcAbi(true, true, n % 4 == 0);
            bestanden += s->AbiBedErfuellt() ? 1 : 0;
        } catch (const ECheck& e) {
            // Records the failure and goes on, so the remaining pupils and the counter check below
            // still run.
            ADD_FAILURE() << e.message().toStdString();
        }
        int block1 = 0;
        for (const TCheckKurs* k : s->AlleKurse()) {
            block1 += k->eingebracht().contains(abBlock1) ? 1 : 0;
            // a counted course keeps the valence it was counted with
            if (!k->eingebracht().isEmpty()) {
                EXPECT_EQ(k->v, k->bestv);
            }
        }
        EXPECT_EQ(block1, s->AnzBlock1());
    }
    return bestanden;
}
} // namespace

TEST(VOGO2007, RandomPupilsOfEachRegulationPassWithExactCounters)
{
    EXPECT_EQ(zufallsRunde<TSchuelerVOGO2005>(false), 40);
    EXPECT_EQ(zufallsRunde<TSchuelerVOGO2007>(true), 40);
    EXPECT_EQ(zufallsRunde<TSchuelerVOGO2008>(true), 40);
}

TEST(VOGO2007, SeminarPairAroundTheTermPaper)
{
    // The counted seminar pair must be neighbouring half-years that include the term paper's. For
    // half-year 2 that is 1-2 (1 + 1 = 2) or 2-3 (1 + 2 = 3). In the third row 3-4 has the highest
    // sum but does not contain half-year 1.
    const struct {
        int sem;
        int noten[4];
        bool gezaehlt[4];
    } faelle[] = {
        {2, {1, 1, 2, 1}, {false, true, true, false}}, // 2-3 has the higher sum
        {2, {1, 1, 1, 1}, {true, true, false, false}}, // equal sums: 1-2
        {1, {1, 1, 2, 2}, {true, true, false, false}}, // only 1-2
        {4, {2, 2, 1, 1}, {false, false, true, true}}, // only 3-4
    };
    for (const auto& f : faelle) {
        auto s = schueler();
        s->setFacharbeitSem(f.sem);
        for (int h = 1; h <= 4; ++h)
            kurs(*s, "SF", h)->setNote(f.noten[h - 1]);
        s->BaueKurslisten();
        s->VerteileBloecke({}, 1);
        for (int h = 1; h <= 4; ++h)
            EXPECT_EQ(kurs(*s, "SF", h)->eingebracht().contains(abBlock1), f.gezaehlt[h - 1]) << f.sem << " " << h;
    }
}
