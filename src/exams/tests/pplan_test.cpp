/*
 * Pins down the basic rules of the plan's data: packed positions and rounding, limits and
 * preferences of cells, pauses, lookups, exam numbers under permutations, and the table of dates,
 * times and rooms. Tests that need teachers, pupils or bundles build them with PlanBau; the others
 * use a bare TPPlan. A refused operation shows as EPPlanFehler, and where a change is refused some
 * tests also read the plan afterwards to see that the old state stands.
 */
#include "exams/pplanfehler.h"
#include "exams/tests/planbau.h"

#include <gtest/gtest.h>

using namespace orvik;

TEST(TSetzungsPos, PacksDayTimeRoomPermutationFromTheLowByte)
{
    const TSetzungsPos p = TSetzungsPos::Von(3, 17, 29, Perm231);
    // One byte each from the low end: 03 is day 3, 0x11 time 17, 0x1D room 29, and the top byte 07
    // stands for Perm231.
    EXPECT_EQ(p.toInt(), 0x071D1103u);
    EXPECT_EQ(TSetzungsPos::fromInt(0x071D1103u), p);
    EXPECT_EQ(NichtGesetzt.toInt(), 0u);
    // The day byte alone is zero here, and that is enough to count as not placed.
    EXPECT_FALSE(TSetzungsPos::fromInt(0xFFFFFF00u).IstGesetzt());
}

TEST(Rundung, HalvesGoAwayFromZero)
{
    struct Fall { qint64 a, b, r; };
    // Ties and near ties on both sides of zero: -7/2 is -3.5 and gives -4, while -149/100 is -1.49
    // and gives -1.
    for (const Fall f : {Fall{5, 2, 3}, Fall{-5, 2, -3}, Fall{-7, 2, -4}, Fall{7, 2, 4}, Fall{150, 100, 2},
                         Fall{149, 100, 1}, Fall{-150, 100, -2}, Fall{-149, 100, -1}, Fall{1, 3, 0}, Fall{2, 3, 1},
                         Fall{-2, 3, -1}, Fall{0, 3, 0}})
        EXPECT_EQ(GerundeterQuotient(f.a, f.b), f.r) << f.a << "/" << f.b;
    // 15/100 * 10 is exactly 1.5: 2, where doubles give 1
    EXPECT_EQ(GewichteteBeguenstigung(15, 10), 2);
    // Gesperrt is a mark and not an amount, so it must give 0 instead of being multiplied by the
    // weight.
    EXPECT_EQ(GewichteteBeguenstigung(Gesperrt, 400), 0);
}

TEST(TPPlan, NewPlanHasOneOpenCell)
{
    TPPlan plan;
    EXPECT_EQ(plan.GetBeguenstigung(1, 1, 1), 0);
    EXPECT_TRUE(plan.IstGesperrt(1, 1, 2));
    EXPECT_TRUE(plan.IstGesperrt(1, 2, 1));
    EXPECT_TRUE(plan.IstGesperrt(2, 1, 1));
    EXPECT_TRUE(plan.IstGesperrt(11, 30, 30));
    EXPECT_EQ(plan.genutztetage, 1);
    EXPECT_EQ(plan.BackTrackTiefe, 2);
    EXPECT_EQ(plan.Wertung_SchuelerPruefungAmGleichenTag, -1000);
    EXPECT_EQ(plan.Wertung_LehrerAnzPruefungenAmTag, 4);
    EXPECT_FALSE(plan.ExistierenNichtGesetztePruefungen());
}

// Cells cut off by a shrink lose their preference: (3, 4, 5) held 120 but comes back with 0, while
// (1, 1, 1) lies inside both limits and keeps its 50.
TEST(TPPlan, ShrinkAndGrowReopensCellsNeutral)
{
    TPPlan plan;
    plan.NeueGrenzen(3, 4, 5);
    EXPECT_EQ(plan.GetBeguenstigung(3, 4, 5), 0);
    EXPECT_TRUE(plan.IstGesperrt(3, 4, 6));
    plan.SetBeguenstigung(3, 4, 5, 120);
    plan.SetBeguenstigung(1, 1, 1, 50);
    plan.NeueGrenzen(2, 4, 5);
    EXPECT_TRUE(plan.IstGesperrt(3, 4, 5));
    plan.NeueGrenzen(3, 4, 5);
    EXPECT_EQ(plan.GetBeguenstigung(3, 4, 5), 0);
    EXPECT_EQ(plan.GetBeguenstigung(1, 1, 1), 50);
    plan.refZeitenTag = 3;
    plan.NeueGrenzen(2, 2, 2);
    // Day 3 is gone, and the reference day falls back to 1, not to the last remaining day 2.
    EXPECT_EQ(plan.refZeitenTag, 1);
    EXPECT_TRUE(plan.IstGesperrt(1, 3, 1));
    EXPECT_TRUE(plan.IstGesperrt(1, 1, 3));
}

// The refusal must be all or nothing. The bundle stands at (3, 2, 1), and besides the number of
// days the test reads another cell of day 3 and that day's table entry, so a shrink that stopped
// halfway would show.
TEST(TPPlan, ShrinkingOverAPlacedBundleChangesNothing)
{
    PlanBau b(3, 4, 3);
    TPPPGR* g = b.gruppe("G", "A", "B", "C");
    TPPVerbund* v = b.einzel(b.pruefung("1", g));
    v->Setze(Pos(3, 2, 1, Perm1));
    b.plan->TagZeitRaumTabelle.AddEintrag(3, 1, 1, QDate(2027, 5, 3), QTime(8, 0), "R1");
    EXPECT_THROW(b.plan->NeueGrenzen(2, 4, 3), EPPlanFehler);
    EXPECT_EQ(b.plan->genutztetage, 3);
    EXPECT_EQ(b.plan->GetBeguenstigung(3, 4, 3), 0);
    EXPECT_NE(b.plan->TagZeitRaumTabelle.Eintrag(3, 1, 1), nullptr);
}

TEST(TPPlan, BlockingAnOccupiedCellIsRefused)
{
    PlanBau b;
    TPPPGR* g = b.gruppe("G", "A", "B", "C");
    TPPPGR* h = b.gruppe("H", "D", "E", "F");
    TPPVerbund* v = b.einzel(b.pruefung("1", g));
    v->Setze(Pos(1, 2, 2, Perm1));
    b.plan->SetBeguenstigung(1, 2, 2, 30);
    EXPECT_THROW(b.plan->SetBeguenstigung(1, 2, 2, Gesperrt), EPPlanFehler);
    EXPECT_EQ(b.plan->GetBeguenstigung(1, 2, 2), 30);
    // B belongs to the placed bundle's group, so this teacher's own block is refused as well.
    EXPECT_THROW(b.lehrer("B")->SetBeguenstigung(1, 2, 2, Gesperrt), EPPlanFehler);
    b.lehrer("D")->SetBeguenstigung(1, 2, 2, Gesperrt);  // not in the bundle's group
    EXPECT_TRUE(b.lehrer("D")->IstBlockiert(1, 2, 2));
    (void)h;
    // the pupil's own cell only, not the other rooms at that time
    EXPECT_THROW(b.schueler("1")->SetBeguenstigung(1, 2, 2, Gesperrt), EPPlanFehler);
    b.schueler("1")->SetBeguenstigung(1, 2, 3, Gesperrt);
    EXPECT_EQ(b.schueler("1")->GetBeguenstigung(1, 2, 3), Gesperrt);
}

// Pauses sort as text, not as numbers, hence "10" before "3". Deleting the pause at 7, which was
// never added, does nothing, so after 3 is removed 10 and 4 remain.
TEST(TPPlan, PausesAreKeptOnceAndSorted)
{
    TPPlan plan;
    plan.AddPause(2, 3);
    plan.AddPause(2, 3);
    plan.AddPause(2, 10);
    plan.AddPause(2, 4);
    EXPECT_EQ(plan.pausen(2), QStringList({"10", "3", "4"}));
    EXPECT_TRUE(plan.PauseDavor(2, 3));
    EXPECT_FALSE(plan.PauseDavor(1, 3));
    plan.DeletePause(2, 7);
    plan.DeletePause(2, 3);
    EXPECT_FALSE(plan.PauseDavor(2, 3));
    EXPECT_EQ(plan.pausen(2).size(), 2);
}

TEST(TPPlan, ZeitRaumAnAllenTagenGesperrtLooksAtUsedDaysOnly)
{
    TPPlan plan;
    plan.NeueGrenzen(3, 5, 2);
    for (int t = 1; t <= 3; ++t)
        plan.SetBeguenstigung(t, 4, 2, Gesperrt);
    plan.NeueGrenzen(2, 5, 2);
    // Setting the same limits again must not reopen the blocked cells of days 1 and 2.
    plan.NeueGrenzen(2, 5, 2);
    EXPECT_TRUE(plan.ZeitRaumAnAllenTagenGesperrt(4, 2));
    plan.SetBeguenstigung(2, 4, 2, 0);
    EXPECT_FALSE(plan.ZeitRaumAnAllenTagenGesperrt(4, 2));
}

// Clearing opens cells outside the limits too: (11, 30, 30) is blocked in a new plan and reads 0
// afterwards.
TEST(TPPlan, ClearingPreferencesOpensBlockedCells)
{
    PlanBau b;
    b.plan->SetBeguenstigung(1, 1, 2, Gesperrt);
    b.lehrer("A")->SetBeguenstigung(2, 3, 1, 80);
    b.schueler("1")->SetBeguenstigung(2, 3, 1, Gesperrt);
    b.plan->AlleBeguenstigungenLoeschen();
    EXPECT_EQ(b.plan->GetBeguenstigung(1, 1, 2), 0);
    EXPECT_EQ(b.plan->GetBeguenstigung(11, 30, 30), 0);
    EXPECT_EQ(b.lehrer("A")->GetBeguenstigung(2, 3, 1), 0);
    EXPECT_EQ(b.schueler("1")->GetBeguenstigung(2, 3, 1), 0);
}

// Names and numbers are compared as text, case included: "a" does not find "A", and "7" is not
// "007". An exam is found only if both pupil number and group match.
TEST(TPPlan, FindersCompareExactly)
{
    PlanBau b;
    TPPPGR* g = b.gruppe("G1", "A", "B", "C");
    TPPPruefung* e = b.pruefung("007", g);
    TPPVerbund* v = b.einzel(e);
    EXPECT_EQ(b.plan->SucheLehrer("A"), b.lehrer("A"));
    EXPECT_EQ(b.plan->SucheLehrer("a"), nullptr);
    EXPECT_EQ(b.plan->SuchePGR("G1"), g);
    EXPECT_EQ(b.plan->SuchePruefung("007", "G1"), e);
    EXPECT_EQ(b.plan->SuchePruefung("007", "G2"), nullptr);
    EXPECT_EQ(b.plan->SucheVerbund(e), v);
    EXPECT_TRUE(v->EnthaeltSchuelerNr("007"));
    EXPECT_FALSE(v->EnthaeltSchuelerNr("7"));
}

TEST(TPPPruefung, ReadsTheStoredSlot)
{
    PlanBau b;
    TPPPGR* g = b.gruppe("G", "A", "B", "C");
    // Two characters each for day, time and room, padded with a space: " 2", " 3", "12". The text
    // carries no permutation.
    EXPECT_EQ(b.pruefung("1", g, pkP5, " 2 312")->altepos, Pos(2, 3, 12, KeinePermutation));
    EXPECT_FALSE(b.pruefung("2", g, pkP5, "")->AltIstGesetzt());
    EXPECT_THROW(b.pruefung("3", g, pkP5, " x 3 1"), EPPlanFehler);
}

TEST(TPPSchueler, CountsTheExamsOfItsRegulation)
{
    PlanBau b;
    TPPPGR* g = b.gruppe("G", "A", "B", "C");
    // The pupil must be made before its first exam, since pruefung() would otherwise create it
    // with the default regulation. Of the three exams, PLK1 and PP4 count under VOGO2002 and pkP5
    // does not.
    TPPSchueler* alt = b.schueler("1", VOGO2002);
    b.pruefung("1", g, PLK1);
    b.pruefung("1", g, PP4);
    b.pruefung("1", g, pkP5);
    EXPECT_EQ(alt->AnzPruefungen(), 2);
    b.schueler("2", VOGO2012);
    b.pruefung("2", g, pkP1);
    b.pruefung("2", g, pkP5);
    b.pruefung("2", g, pkPErsatz);
    EXPECT_EQ(b.schueler("2")->AnzPruefungen(), 2);
}

TEST(TPPVerbund, InternalErrorsOfExamNumbersAndPermutations)
{
    PlanBau b;
    TPPPGR* g = b.gruppe("G", "A", "B", "C");
    TPPVerbund* e = b.einzel(b.pruefung("1", g));
    TPPVerbund* z = b.zwei(b.pruefung("2", g), b.pruefung("3", g));
    TPPVerbund* d = b.drei(b.pruefung("4", g), b.pruefung("5", g), b.pruefung("6", g));
    // Returns the message of the exception, or an empty text if f throws nothing, so a missing
    // exception fails the comparison too.
    auto text = [](auto f) {
        try {
            f();
        } catch (const EPPlanFehler& x) {
            return x.message();
        }
        return QString();
    };
    EXPECT_EQ(text([&] { e->pruefung(2); }), "interner Fehler: Nur 1. Prüfung in Einzelprüfung vorhanden");
    EXPECT_EQ(text([&] { z->pruefung(3); }), "interner Fehler: Nur 1. und 2. Prüfung in Zweierprüfung vorhanden");
    EXPECT_EQ(text([&] { d->pruefung(0); }), "interner Fehler: Nur 1.,2. und 3. Prüfung in Dreierprüfung vorhanden");
    // Perm123 orders three exams and is refused for a bundle of two.
    EXPECT_EQ(text([&] { z->PruefungUnterPerm(1, Perm123); }), "interner Fehler: ungütige Permutation angegeben");
    EXPECT_EQ(z->PruefungUnterPerm(1, Perm21), z->pruefung(2));
    // The digit at the asked place names the exam: the second digit of 312 is 1, as is the third
    // of 231 below.
    EXPECT_EQ(d->PruefungUnterPerm(2, Perm312), d->pruefung(1));
    EXPECT_EQ(d->PruefungUnterPerm(3, Perm231), d->pruefung(1));
}

TEST(TTagZeitRaumTabelle, CodesAndSizes)
{
    TPPlan plan;
    // A reference to the plan's own table, so the NeueGrenzen calls below change what tab shows.
    TTagZeitRaumTabelle& tab = plan.TagZeitRaumTabelle;
    EXPECT_EQ(TTagZeitRaumTabelle::StringCode(1, 2, 3), " 1 2 3");
    EXPECT_EQ(TTagZeitRaumTabelle::StringCode(11, 30, 9), "1130 9");
    int t = 0, z = 0, r = 0;
    EXPECT_TRUE(TTagZeitRaumTabelle::ZerlegeStringCode("1130 9", t, z, r));
    // Folds the three results into one number: 11, 30 and 9 give 113009.
    EXPECT_EQ(t * 10000 + z * 100 + r, 113009);
    tab.AddEintrag(1, 1, 1, QDate(2027, 5, 3), QTime(8, 0), "A1");
    tab.AddEintrag(1, 1, 1, QDate(2027, 5, 4), QTime(9, 0), "B1");  // present: unchanged
    EXPECT_EQ(tab.Eintrag(1, 1, 1)->Raum(), "A1");
    EXPECT_THROW(tab.AendereEintrag(2, 1, 1, {}, {}, {}), EPPlanFehler);
    plan.NeueGrenzen(2, 3, 2);
    // One entry for each cell within the limits: 2 * 3 * 2.
    EXPECT_EQ(tab.Count(), 12);
    int gt = 0, gz = 0, gr = 0;
    tab.ErmittleGenutzteZeiten(gt, gz, gr);
    EXPECT_EQ(gt * 100 + gz * 10 + gr, 232);
    // every entry of a day carries the date of (day, 1, 1)
    EXPECT_EQ(tab.Eintrag(1, 3, 2)->Tag(), QDate(2027, 5, 3));
    // Day 2 was never given a date, so its entries have an invalid one.
    EXPECT_FALSE(tab.Eintrag(2, 3, 2)->Tag().isValid());
    tab.AendereEintrag(1, 3, 2, QDate(2027, 5, 3), QTime(11, 0), "C3");
    plan.NeueGrenzen(1, 2, 2);
    plan.NeueGrenzen(1, 3, 2);
    // Time 3 was dropped and made anew, so the room name C3 is gone.
    EXPECT_EQ(tab.Eintrag(1, 3, 2)->Raum(), "");
    EXPECT_EQ(tab.Eintrag(2, 1, 1), nullptr);
}
