/*
 * Tests the grade table and result model, the conditions for day and evening school, and the
 * search for the best selection. Rows of K are turned into courses by mitKursen; ergebnisAus also
 * marks them as counted and fills the weighted sums. The condition tests hand such finished
 * results to a checker, while most search tests start with uncounted courses and let the
 * calculator choose. The last test compares the search with a plain reference walk on seeded
 * pupils.
 */
#include "rules/fhrcalculator.h"
#include "fhrliteral.h"

#include <gtest/gtest.h>

using namespace orvik;

namespace {

// The rows below are written by position, so the order of the fields must stay. feld may be left
// out and is then empty.
struct K {
    FachKategorien kat;
    PKennungen kennung;
    KursTypen typ;
    int sem;
    int punkte;
    const char* feld = "";
};

// Appends the rows to the list in order, so list index and row index agree when the list was
// empty. Ids start at 1 in each call, which makes them unique only if a list is filled once.
void mitKursen(TFHRKursListe& l, const std::vector<K>& kurse, bool gezaehlt = false)
{
    int id = 1;
    for (const K& k : kurse) {
        auto c = std::make_unique<TFHRKurs>();
        c->Kategorie = k.kat;
        c->Kennung = k.kennung;
        c->Typ = k.typ;
        c->Sem = k.sem;
        c->Leistung = k.punkte;
        c->Aufgabenfeld = QString::fromLatin1(k.feld);
        c->Id = id++;
        // Uncounted courses leave the choice to the search; counted ones form a finished selection
        // for a checker.
        c->Einbringung = gezaehlt ? ebGesamt : ebKeine;
        l.Add(std::move(c));
    }
}

// A day-school selection that meets every condition: P1 English and P2
// biology (four courses, 10 points), German, mathematics and history as P3
// four-hour, art, politics and sport two-hour, 8 points each.
std::vector<K> tagesAuswahl()
{
    // Tests change rows by index: 0 to 3 are P1 and P2, 4 to 9 German, mathematics and history, 10
    // to 14 art, politics and sport. The selection sits on its limits with exactly five two-hour
    // courses, so one more breaks a rule.
    return {{fkEnglisch, pkP1, ktENiv, 1, 10},  {fkEnglisch, pkP1, ktENiv, 2, 10},
            {fkBiologie, pkP2, ktENiv, 1, 10},  {fkBiologie, pkP2, ktENiv, 2, 10},
            {fkDeutsch, pkOhne, ktGNiv3, 1, 8}, {fkDeutsch, pkOhne, ktGNiv3, 2, 8},
            {fkMathematik, pkOhne, ktGNiv3, 1, 8}, {fkMathematik, pkOhne, ktGNiv3, 2, 8},
            {fkGeschichte, pkP3, ktGNiv3, 1, 8, "B"}, {fkGeschichte, pkP3, ktGNiv3, 2, 8, "B"},
            {fkKunst, pkOhne, ktGNiv2, 1, 8}, {fkKunst, pkOhne, ktGNiv2, 2, 8},
            {fkPolitik, pkP4, ktGNiv2, 1, 8, "B"}, {fkPolitik, pkP4, ktGNiv2, 2, 8, "B"},
            {fkSport, pkP5, ktGNiv2, 1, 8}};
}

// Builds a result as if the search had chosen all rows. The day selection gives 2 * 40 = 80 and 1
// * 88 = 88, the evening one 3 * 40 = 120 and 2 * 32 = 64.
void ergebnisAus(TFHRErgebnis& e, const std::vector<K>& kurse, bool abend = false)
{
    // The courses must be marked as counted before the sums are taken, because both sums filter by
    // Gezaehlt.
    mitKursen(e.Kurse, kurse, true);
    using namespace fhr;
    const int p12 = e.Kurse.SummeLeistung(AlleTypen, P12, Gezaehlt);
    const int rest = e.Kurse.SummeLeistung(AlleTypen, Einfach, Gezaehlt);
    e.LeistungZweifach = (abend ? 3 : 2) * p12;
    e.LeistungEinfach = (abend ? 2 : 1) * rest;
}

TEST(FHRModell, GradeTableInTenths)
{
    // the ranges of the grade table, upper bounds per grade from 3.9 down to 1.1
    const int bis[] = {100, 106, 112, 117, 123, 129, 134, 140, 146, 152, 157, 163, 169, 174, 180,
                       186, 191, 197, 203, 209, 214, 220, 226, 231, 237, 243, 248, 254, 260};
    // 94 lies below the table and gives 0, 95 is the single total for 4.0.
    EXPECT_EQ(FHRNoteZehntel(94), 0);
    EXPECT_EQ(FHRNoteZehntel(95), 40);
    // p runs on through all loops, so every total from 96 to 285 is tested once, without gaps
    // between the ranges. The first range, 96 to 100, expects 39 and the last, 255 to 260, expects
    // 11.
    int p = 96;
    for (int i = 0; i < int(std::size(bis)); ++i)
        for (; p <= bis[i]; ++p)
            EXPECT_EQ(FHRNoteZehntel(p), 39 - i) << p;
    for (; p <= 285; ++p)
        EXPECT_EQ(FHRNoteZehntel(p), 10) << p;
    // Above the table the result is 0 again, as below it.
    EXPECT_EQ(FHRNoteZehntel(286), 0);
    TFHRErgebnis e;
    e.LeistungEinfach = 150;
    e.LeistungZweifach = 100;
    // The total of 250 falls in the range 249 to 254, which stands for 12 tenths.
    EXPECT_DOUBLE_EQ(e.Durchschnittsnote(), 1.2);
}

TEST(FHRModell, BetterResultsResetAndCounts)
{
    TFHRErgebnis a, b, u;
    a.Status = b.Status = fhrBestanden;
    a.LeistungEinfach = b.LeistungEinfach = 100;
    // With equal status and equal points neither is better, which is what lets a search keep the
    // first of two equal results.
    EXPECT_FALSE(a.IstBesserAls(b));
    EXPECT_FALSE(b.IstBesserAls(a));
    b.Status = fhrNichtBestanden;
    // The failed result gets three times the points, so the next check shows that the status
    // outweighs the total.
    b.LeistungEinfach = 300;
    EXPECT_TRUE(a.IstBesserAls(b));
    // u is left as constructed and must lose even against a failed result.
    EXPECT_TRUE(a.IstBesserAls(u));
    EXPECT_TRUE(b.IstBesserAls(u));
    EXPECT_FALSE(u.IstBesserAls(b));

    mitKursen(a.Kurse,
              {{fkEnglisch, pkOhne, ktGNiv3, 1, 9}, {fkEnglisch, pkOhne, ktGNiv3, 2, 9},
               {fkFranzoesisch, pkOhne, ktGNiv3, 1, 9}, {fkDeutsch, pkOhne, ktGNiv3, 1, 9}},
              true);
    // max starts with a subject that is not in the list, so the check after the call shows that it
    // was left alone. The expected 2 counts subjects: English appears twice but counts once.
    FachKategorien max = fkKunst;
    EXPECT_EQ(a.Kurse.AnzahlVerschiedeneFaecher({fkEnglisch, fkFranzoesisch}, max, fhr::Gezaehlt), 2);
    EXPECT_EQ(max, fkKunst);
    EXPECT_EQ(a.Kurse.Find(fkFranzoesisch, 1), a.Kurse[2]);
    // Id 2 is list index 1 because the ids start at 1.
    EXPECT_EQ(a.Kurse.Find(2, 2), a.Kurse[1]);
    a.Fehler << QStringLiteral("x");
    // Reset keeps the four courses but takes them out of the count and clears points, status and
    // messages.
    a.Reset();
    EXPECT_EQ(a.Kurse.Count(), 4);
    EXPECT_EQ(a.Kurse.AnzahlFach({fkEnglisch}, fhr::Gezaehlt), 0);
    EXPECT_EQ(a.GesamtLeistung(), 0);
    EXPECT_EQ(a.Status, fhrUnbekannt);
    EXPECT_TRUE(a.Fehler.isEmpty());
}

TEST(FHRBedingungen, DaySchoolRowsInTableOrder)
{
    TFHRChecker c;
    {
        // Each case gets a fresh result, since ergebnisAus appends courses to the one it is given.
        TFHRErgebnis e;
        ergebnisAus(e, tagesAuswahl());
        EXPECT_TRUE(c.Check(e, false)) << e.Fehler.join(u'\n').toStdString();
    }
    const QString zweistuendig = QStringLiteral("Unter den eingebrachten Kursen sind mehr als fünf zweistündige Kurse.");
    {
        auto kurse = tagesAuswahl();
        kurse[4].typ = ktGNiv2; // German two-hour: six two-hour courses
        TFHRErgebnis e;
        ergebnisAus(e, kurse);
        EXPECT_FALSE(c.CheckVariable(e, false));
        // The test looks for one message and not for an exact list, because the change also leaves
        // only five four-hour courses, one below their minimum.
        EXPECT_TRUE(e.Fehler.contains(zweistuendig));
    }
    const QString p12Text = QStringLiteral(
        "Unter den eingebrachten Prüfungskursen (P1 und P2) haben mehr als zwei Kurse weniger als fünf Punkte.");
    const QString allgText = QStringLiteral("Unter den eingebrachten Kursen haben mehr als vier Kurse weniger als fünf Punkte.");
    // Deficits in P1/P2 (up to two allowed) and in all counted courses (up
    // to four allowed): four in all still pass.
    const struct {
        // Each row gives the number of weak courses in P1 and P2, the number among the others, and
        // which of the two messages is expected. 3 + 2 makes five weak courses in all but expects
        // the P1/P2 message alone.
        int p12Defizite;
        int andereDefizite;
        bool p12Fehler;
        bool allgFehler;
    } faelle[] = {{3, 2, true, false}, {2, 3, false, true}, {2, 2, false, false}, {0, 4, false, false},
                  {0, 5, false, true}, {1, 3, false, false}};
    for (const auto& f : faelle) {
        auto kurse = tagesAuswahl();
        // Indices 0 to 3 are the P1 and P2 courses, so at most four can be weakened here.
        for (int i = 0; i < f.p12Defizite; ++i)
            kurse[std::size_t(i)].punkte = 3;
        // Starts at index 10 to stay clear of P1 and P2. Five weak courses reach index 14, the
        // last row.
        for (int i = 0; i < f.andereDefizite; ++i)
            kurse[std::size_t(10 + i)].punkte = 2;
        TFHRErgebnis e;
        ergebnisAus(e, kurse);
        const bool bestanden = c.CheckVariable(e, false);
        const std::string fall = std::to_string(f.p12Defizite) + "+" + std::to_string(f.andereDefizite);
        EXPECT_EQ(e.Fehler.contains(p12Text), f.p12Fehler) << fall;
        EXPECT_EQ(e.Fehler.contains(allgText), f.allgFehler) << fall;
        // A pass is expected exactly when neither message is, so any other failure shows up here
        // too.
        EXPECT_EQ(bestanden, !f.p12Fehler && !f.allgFehler) << fall << ": " << e.Fehler.join(u'\n').toStdString();
    }
    {
        auto kurse = tagesAuswahl();
        // The new course is two-hour like the sport course it replaces, so the number of two-hour
        // courses stays five.
        kurse[14] = {fkEnglisch, pkOhne, ktGNiv2, 1, 8}; // a third English course instead of sport
        TFHRErgebnis e;
        ergebnisAus(e, kurse);
        c.CheckVariable(e, false);
        // Three English courses are counted and the message is still expected, so the rule is no
        // mere minimum of two.
        EXPECT_TRUE(e.Fehler.contains(QStringLiteral("Es sind keine zwei Kurse einer Fremdsprache eingebracht.")));
    }
}

TEST(FHRBedingungen, SilentStopsLoudListsBothOperations)
{
    TFHRChecker c;
    auto kurse = tagesAuswahl();
    // Fourteen rows remain, ten of them outside P1 and P2, which is why the later check also
    // expects the message about 11 courses.
    kurse.erase(kurse.begin() + 7); // one mathematics course
    TFHRErgebnis e;
    ergebnisAus(e, kurse);
    // Overwrites the computed 80, so that a points rule and a course rule fail together.
    e.LeistungZweifach = 30;
    // In silent mode the checker returns false and writes no message.
    EXPECT_FALSE(c.CheckStatic(e, true));
    EXPECT_TRUE(e.Fehler.isEmpty());
    EXPECT_FALSE(c.CheckStatic(e, false));
    // The exact list fixes the order as well: the points rule comes before the mathematics rule.
    EXPECT_EQ(e.Fehler,
              QStringList({QStringLiteral("Im zweifachen Ergebnis des ersten und zweiten Prüfungsfachs sind keine 40 Punkte erreicht."),
                           QStringLiteral("Es sind keine zwei Kurse Mathematik eingebracht.")}));
    // Emptied so that the first message below comes from Check and not from the call before.
    e.Fehler.clear();
    EXPECT_FALSE(c.Check(e, false));
    EXPECT_TRUE(e.Fehler.contains(QStringLiteral("Es sind keine 11 Kurse eingebracht.")));
    EXPECT_EQ(e.Fehler.first(), QStringLiteral("Im zweifachen Ergebnis des ersten und zweiten Prüfungsfachs sind keine 40 Punkte erreicht."));
}

// Eight evening-school courses: P1 English, P2 biology, German and mathematics.
std::vector<K> abendAuswahl()
{
    // Mathematics stands before German here, unlike in the day selection; the tests below pick
    // rows by index.
    return {{fkEnglisch, pkP1, ktENiv, 1, 10},    {fkEnglisch, pkP1, ktENiv, 2, 10},
            {fkBiologie, pkP2, ktENiv, 1, 10},    {fkBiologie, pkP2, ktENiv, 2, 10},
            {fkMathematik, pkOhne, ktGNiv3, 1, 8}, {fkMathematik, pkOhne, ktGNiv3, 2, 8},
            {fkDeutsch, pkOhne, ktGNiv3, 1, 8},   {fkDeutsch, pkOhne, ktGNiv3, 2, 8}};
}

TEST(FHRBedingungen, EveningSchoolDeficitsAndGerman)
{
    TFHRCheckerAbendgymnasium c;
    {
        TFHRErgebnis e;
        ergebnisAus(e, abendAuswahl(), true);
        EXPECT_TRUE(c.Check(e, false)) << e.Fehler.join(u'\n').toStdString();
    }
    const QString zeile12 = QStringLiteral("Unter den eingebrachten Kursen haben mehr als drei Kurse weniger als fünf Punkte.");
    // The two sides of the limit: four weak courses give the message, three do not.
    for (int defizite : {4, 3}) {
        auto kurse = abendAuswahl();
        // With three weak courses these are one each of English, mathematics and German; the
        // fourth is the second mathematics course.
        const int welche[] = {0, 4, 6, 5};
        for (int i = 0; i < defizite; ++i)
            kurse[std::size_t(welche[i])].punkte = 3;
        TFHRErgebnis e;
        ergebnisAus(e, kurse, true);
        c.CheckVariable(e, false);
        EXPECT_EQ(e.Fehler.contains(zeile12), defizite == 4) << defizite;
    }
    {
        // biology stored with field B as an exam subject with two courses: one German course is asked
        auto kurse = abendAuswahl();
        // The same selection passed above without the field, so the one expected message comes
        // from this change alone.
        kurse[2].feld = kurse[3].feld = "B";
        TFHRErgebnis e;
        ergebnisAus(e, kurse, true);
        c.CheckStatic(e, false);
        EXPECT_EQ(e.Fehler, QStringList{QStringLiteral("Es ist kein Kurse Deutsch eingebracht.")});
    }
}

// ---- the search

TEST(FHRSuche, FixedCoursesBelow40SearchNothing)
{
    auto kurse = tagesAuswahl();
    for (int i = 0; i < 4; ++i)
        kurse[std::size_t(i)].punkte = 4; // 32 weighted points
    TFHRKursListe l;
    mitKursen(l, kurse);
    TFHRCalculator calc(l);
    calc.Semester = {1, 2};
    calc.Execute(true);
    // No node is visited: the fixed P1 and P2 courses alone already miss the 40 points, and no
    // choice of other courses can change that.
    EXPECT_EQ(calc.Knoten(), 0);
    EXPECT_EQ(calc.BestesErgebnis.Status, fhrNichtBestanden);
    // The result still carries the points and the fixed courses, so the failure can be shown, but
    // no message is written.
    EXPECT_EQ(calc.BestesErgebnis.LeistungZweifach, 32);
    EXPECT_EQ(calc.BestesErgebnis.LeistungEinfach, 0);
    EXPECT_TRUE(calc.BestesErgebnis.Fehler.isEmpty());
    // Two courses each of German, mathematics, English and biology are marked as counted although
    // nothing was searched.
    EXPECT_EQ(calc.BestesErgebnis.Kurse.AnzahlFach({fkDeutsch, fkMathematik, fkEnglisch, fkBiologie}, fhr::Gezaehlt), 8);
}

TEST(FHRSuche, EqualTotalsKeepTheFirstAndSmallPairsPassNothing)
{
    auto kurse = tagesAuswahl();
    kurse.push_back({fkSport, pkP5, ktGNiv2, 2, 8}); // a second sport course, as good as the first
    TFHRKursListe l;
    mitKursen(l, kurse);
    TFHRCalculator calc(l);
    calc.Semester = {1, 2};
    calc.Execute(true);
    ASSERT_EQ(calc.BestesErgebnis.Status, fhrBestanden);
    // Courses 14 and 15 are worth the same, so a later equal selection must not replace the first
    // one found.
    EXPECT_EQ(calc.BestesErgebnis.Kurse[14]->Einbringung, ebGesamt);
    EXPECT_EQ(calc.BestesErgebnis.Kurse[15]->Einbringung, ebKeine);
    // Four courses of 10 points count twice and eleven of 8 points once.
    EXPECT_EQ(calc.BestesErgebnis.GesamtLeistung(), 80 + 88);
    // the working result describes the best selection
    EXPECT_EQ(calc.Ergebnis.GesamtLeistung(), calc.BestesErgebnis.GesamtLeistung());
    EXPECT_EQ(calc.Ergebnis.Kurse[14]->Einbringung, ebGesamt);

    TFHRCalculator klein(l);
    // The list holds courses of half-years 1 and 2 alone, so this pair finds nothing that could
    // pass.
    klein.Semester = {3, 4};
    klein.Execute(true);
    EXPECT_NE(klein.BestesErgebnis.Status, fhrBestanden);
}

TEST(FHRSuche, HandMadeSelectionWithTwoFailures)
{
    auto kurse = tagesAuswahl();
    kurse[4].typ = ktGNiv2;   // six two-hour courses
    kurse[5].typ = ktGNiv2;   // and only four four-hour ones
    TFHRKursListe l;
    mitKursen(l, kurse);
    l.Add(std::make_unique<TFHRKurs>())->Sem = 3; // an uncounted course stays out
    TFHRCalculator calc(l);
    // Marks the first 15 courses by hand in the working result and leaves the added one at index
    // 15 out.
    for (int i = 0; i < 15; ++i)
        calc.Ergebnis.Kurse[i]->Einbringung = ebGesamt;
    // With false the marked selection is judged as it stands, so the outcome is read from Ergebnis
    // and not from BestesErgebnis.
    calc.Execute(false);
    EXPECT_EQ(calc.Ergebnis.Status, fhrNichtBestanden);
    // After both changes seven courses are two-hour and four of the six four-hour ones remain, so
    // both limits fail.
    EXPECT_EQ(calc.Ergebnis.Fehler,
              QStringList({QStringLiteral("Unter den eingebrachten Kursen sind weniger als sechs vierstündige Kurse."),
                           QStringLiteral("Unter den eingebrachten Kursen sind mehr als fünf zweistündige Kurse.")}));
}

TEST(FHRSuche, EveningWeightsThreeAndTwo)
{
    TFHRKursListe l;
    mitKursen(l, abendAuswahl());
    TFHRCalculatorAbendgymnasium calc(l);
    calc.Semester = {1, 2};
    calc.Execute(true);
    ASSERT_EQ(calc.BestesErgebnis.Status, fhrBestanden) << calc.BestesErgebnis.Fehler.join(u'\n').toStdString();
    // P1 and P2 bring 40 points, the four other courses 32; the day school would weight them 2 and
    // 1.
    EXPECT_EQ(calc.BestesErgebnis.LeistungZweifach, 3 * 40);
    EXPECT_EQ(calc.BestesErgebnis.LeistungEinfach, 2 * 32);
}

// The pruned search gives what the literal walk gives, on seeded pupils of
// both school kinds and all three pairs of half-years.
TEST(FHRSuche, PrunedSearchEqualsTheLiteralWalk)
{
    // A fixed seed makes the generator deliver the same numbers in every run, so a failing n can
    // be repeated.
    std::mt19937 rng(20261217);
    std::int64_t knotenLiteral = 0, knotenGekuerzt = 0;
    int bestanden = 0;
    for (int n = 0; n < 800; ++n) {
        // Even n are day pupils, odd n evening pupils, 400 of each.
        const bool abend = n % 2 == 1;
        TFHRKursListe l;
        // The last argument is 6, 7 or 8 for evening pupils. For day pupils n is even, so n % 4 is
        // 0 or 2 and the argument 9 or 11.
        orvik::testing::SeededFHRSchueler(l, rng, abend ? 6 + n % 3 : 9 + n % 4);
        orvik::testing::FHRLiteral literal(l, abend);
        std::unique_ptr<TFHRCalculator> calc = abend ? std::make_unique<TFHRCalculatorAbendgymnasium>(l)
                                                     : std::make_unique<TFHRCalculator>(l);
        // Both objects are kept over the three pairs and compared after the last one, so what is
        // carried from pair to pair is tested too.
        for (SemesterSet paar : {SemesterSet{1, 2}, SemesterSet{2, 3}, SemesterSet{3, 4}}) {
            literal.Semester = paar;
            literal.Execute();
            calc->Semester = paar;
            calc->Execute(true);
        }
        const TFHRErgebnis& a = literal.BestesErgebnis;
        const TFHRErgebnis& b = calc->BestesErgebnis;
        // ASSERT ends the test at the first pupil that differs, and the streamed n says which one
        // it was.
        ASSERT_EQ(a.Status, b.Status) << n;
        ASSERT_EQ(a.LeistungEinfach, b.LeistungEinfach) << n;
        ASSERT_EQ(a.LeistungZweifach, b.LeistungZweifach) << n;
        ASSERT_EQ(a.Kurse.Count(), b.Kurse.Count()) << n;
        // Equal points are not enough: both must choose the same courses, so ties have to be
        // settled the same way.
        for (int i = 0; i < a.Kurse.Count(); ++i)
            ASSERT_EQ(a.Kurse[i]->Einbringung, b.Kurse[i]->Einbringung) << n << " course " << i;
        bestanden += b.Status == fhrBestanden;
        knotenLiteral += literal.Knoten;
        knotenGekuerzt += calc->Knoten();
    }
    // These two limits make sure that the sample holds both passing and failing pupils; otherwise
    // the comparison would prove little.
    EXPECT_GT(bestanden, 100);
    EXPECT_LT(bestanden, 800);
    // The pruned search must visit fewer than half the nodes of the plain walk, summed over all
    // pupils.
    EXPECT_LT(knotenGekuerzt * 2, knotenLiteral);
}

} // namespace
