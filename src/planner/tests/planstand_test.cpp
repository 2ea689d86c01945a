/*
 * Checks that a snapshot of the course plan counts how the present plan differs from it and can
 * put the old state back, or refuses as a whole. Both tests build the same small plan, take the
 * snapshot first, then change choices and bars behind its back and ask that snapshot to compare or
 * restore.
 */
#include "kwbau.h"

#include "planner/kwplanstand.h"

#include <gtest/gtest.h>

using namespace orvik;
using namespace orvik::test;

namespace {

struct Plan {
    KWBau b;
    TKWLeiste* l1;
    TKWLeiste* l2;
    TKWKurs* d1;
    TKWKurs* d2;
    TKWKursWahl* w1;
    TKWKursWahl* w2;
    TKWKursWahl* w3;
    Plan()
    {
        l1 = b.leiste(QStringLiteral("A1"), jgsQPh1, 1);
        l2 = b.leiste(QStringLiteral("A2"), jgsQPh1, 2);
        d1 = b.kurs(QStringLiteral("D1"), QStringLiteral("D"));
        d2 = b.kurs(QStringLiteral("D2"), QStringLiteral("D"));
        b.optKurs(d1);
        b.optKurs(d2);
        d1->SetLeiste(1, l1);
        d2->SetLeiste(1, l2);
        w1 = b.wahl(b.schueler(QStringLiteral("1"), QStringLiteral("A")), QStringLiteral("D"));
        w2 = b.wahl(b.schueler(QStringLiteral("2"), QStringLiteral("B")), QStringLiteral("D"));
        // This choice stays without a course, so that a later assignment counts as new and not as
        // changed.
        w3 = b.wahl(b.schueler(QStringLiteral("3"), QStringLiteral("C")), QStringLiteral("D"));
        w1->SetKurs(d1);
        w2->SetKurs(d1);
    }
};

} // namespace

TEST(KWPlanStand, ZaehltAenderungenUndStelltWiederHer)
{
    Plan p;
    const TKWPlanStand vorher = TKWPlanStand::Erfassen(p.b.kw);
    const auto gleich = vorher.Vergleiche(p.b.kw);
    EXPECT_EQ(gleich.bisherGesetzt, 2);
    EXPECT_EQ(gleich.geaendert, 0);
    EXPECT_EQ(gleich.kurse, 0);

    p.w1->SetKurs(nullptr);
    p.w2->SetKurs(p.d2);
    p.w3->SetKurs(p.d2);
    p.d1->SetLeiste(1, p.l2);
    p.d2->SetLeiste(1, p.l1);
    const auto a = vorher.Vergleiche(p.b.kw);
    // The snapshot holds w1 and w2 on D1. Losing the course (w1) and moving to D2 (w2) make two
    // changes, and w1 is the one without a course. w3 had none before, so it appears under neu. D1
    // and D2 swapped bars, hence two courses.
    EXPECT_EQ(a.bisherGesetzt, 2);
    EXPECT_EQ(a.geaendert, 2);
    EXPECT_EQ(a.ohneKurs, 1);
    EXPECT_EQ(a.neu, 1);
    EXPECT_EQ(a.kurse, 2);

    ASSERT_TRUE(vorher.Wiederherstellen(p.b.kw));
    EXPECT_EQ(p.w1->Kurs(), p.d1);
    EXPECT_EQ(p.w2->Kurs(), p.d1);
    EXPECT_EQ(p.w3->Kurs(), nullptr);
    EXPECT_EQ(p.d1->GetLeiste(1), p.l1);
    EXPECT_EQ(p.d2->GetLeiste(1), p.l2);
    EXPECT_EQ(p.d1->anzSchueler[1], 2);
    EXPECT_EQ(p.d2->anzSchueler[1], 0);
}

TEST(KWPlanStand, OhneEinenSeinerKurseBleibtAllesWieEsIst)
{
    Plan p;
    const TKWPlanStand vorher = TKWPlanStand::Erfassen(p.b.kw);
    p.w1->SetKurs(nullptr);
    p.w2->SetKurs(nullptr);
    p.w3->SetKurs(p.d1);
    // No choice of the snapshot was on D2, yet its absence alone makes the restore fail. w1 and w2
    // could still go back to D1, but must stay untouched.
    p.b.kw.RemoveKurs(p.d2);
    EXPECT_FALSE(vorher.Wiederherstellen(p.b.kw));
    EXPECT_EQ(p.w1->Kurs(), nullptr);
    EXPECT_EQ(p.w3->Kurs(), p.d1);
}
