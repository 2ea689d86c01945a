/*
 * Checks, on small hand-built plans, the rules for placing exam bundles, valuing a place,
 * restoring stored places and describing a bundle as text. In each test a PlanBau supplies the
 * groups and exams, and einzel, zwei or drei bundles one, two or three exams. Most tests then
 * place bundles with Setze, which tests the place and throws if it is refused, while
 * BelegePosition occupies it without tests. A value is read with WertungAnAktPos only after the
 * bundle is placed, because it depends on what already surrounds that place.
 */
#include "exams/fehlerliste.h"
#include "exams/pplanfehler.h"
#include "exams/tests/planbau.h"

#include <gtest/gtest.h>

#include <functional>

using namespace orvik;

namespace {

// Runs f and turns an EPPPlanFehler into its text, so that one comparison covers both the refusal
// and its reason. An empty result means that f went through; an exception of another type is not
// caught here and fails the test.
QString Meldung(const std::function<void()>& f)
{
    try {
        f();
    } catch (const EPPlanFehler& e) {
        return e.message();
    }
    return QString();
}

// Both texts are compared as a whole, here and in the error rows of the restore test, so a change
// of wording in the program must be made here too.
const QString NichtSetzbar = QStringLiteral("Diese Prüfung(en) kann/können hier nicht gesetzt werden");
const QString NichtWeg = QStringLiteral("Prüfung(en) lässt/lassen sich nicht wegsetzen");

} // namespace

TEST(Setzen, PlacingFillsBothGridsAndTheCounts)
{
    PlanBau b;
    TPPPGR* g = b.gruppe("G", "A", "B", "C");
    TPPPruefung* e1 = b.pruefung("1", g);
    TPPPruefung* e2 = b.pruefung("2", g);
    TPPVerbund* v = b.zwei(e1, e2);
    EXPECT_EQ(b.plan->nichtgesetzte().size(), 1);
    // The pair starts at time 4 and fills times 4 and 5 of room 3. Perm21 puts the second exam
    // first, so e2 gets time 4 and e1 time 5.
    v->Setze(Pos(2, 4, 3, Perm21));
    EXPECT_TRUE(b.plan->nichtgesetzte().isEmpty());
    EXPECT_EQ(b.plan->VerbundAnPos(2, 4, 3), v);
    EXPECT_EQ(b.plan->VerbundAnPos(2, 5, 3), v);
    EXPECT_EQ(b.plan->PruefungAnPos(2, 4, 3), e2);
    EXPECT_EQ(b.plan->PruefungAnPos(2, 5, 3), e1);
    EXPECT_EQ(e1->aktpos, Pos(2, 5, 3, KeinePermutation));
    EXPECT_EQ(b.schueler("1")->AnzPruefungenAmTag[2], 1);
    EXPECT_TRUE(b.lehrer("B")->IstBeschaeftigt(2, 5));
    EXPECT_EQ(b.lehrer("C")->RaumAnZeit(2, 4), 3);
    EXPECT_TRUE(e1->IstGesetzt());

    // The lock refuses a move as well as a removal. The target (1, 1, 1) is free, so the refusal
    // can only come from the lock, and the old place must survive both attempts.
    v->arretiert = true;
    EXPECT_EQ(Meldung([&] { v->Entferne(); }), NichtWeg);
    EXPECT_EQ(Meldung([&] { v->Setze(Pos(1, 1, 1, Perm12)); }), NichtWeg);
    EXPECT_EQ(v->aktpos, Pos(2, 4, 3, Perm21));
    v->arretiert = false;
    v->Entferne();
    EXPECT_FALSE(v->IstGesetzt());
    EXPECT_EQ(b.plan->nichtgesetzte().size(), 1);
    EXPECT_EQ(b.schueler("1")->AnzPruefungenAmTag[2], 0);
    EXPECT_FALSE(b.lehrer("B")->IstBeschaeftigt(2, 5));
    EXPECT_EQ(b.plan->PruefungAnPos(2, 4, 3), nullptr);
}

TEST(Setzen, APauseInsideAPairForbidsItAPauseBeforeItDoesNot)
{
    PlanBau b;
    TPPPGR* g = b.gruppe("G", "A", "B", "C");
    TPPVerbund* v = b.zwei(b.pruefung("1", g), b.pruefung("2", g));
    TPPVerbund* e = b.einzel(b.pruefung("3", g));
    // The pause lies before time 4: a pair starting at 3 would span it, while one starting at 4
    // begins after it.
    b.plan->AddPause(1, 4);
    EXPECT_FALSE(v->PositionPrinzipiellMoeglich(1, 3));
    EXPECT_TRUE(v->PositionPrinzipiellMoeglich(1, 4));
    EXPECT_TRUE(v->PositionPrinzipiellMoeglich(2, 3));
    EXPECT_FALSE(v->PositionPrinzipiellMoeglich(1, 8));  // beyond the used times
    EXPECT_TRUE(e->PositionPrinzipiellMoeglich(1, 8));
    EXPECT_FALSE(e->PositionPrinzipiellMoeglich(3, 1));
    EXPECT_EQ(Meldung([&] { v->Setze(Pos(1, 3, 1, Perm12)); }), NichtSetzbar);
    EXPECT_FALSE(v->IstGesetzt());
    v->Setze(Pos(1, 4, 1, Perm12));
    EXPECT_TRUE(v->IstGesetzt());
}

// Each refusal is set up to have a single cause. Every test place but the first is in an empty
// room, so there only a busy person or a block can refuse it.
TEST(Setzen, CollisionsOfCellsPupilsTeachersAndBlocks)
{
    PlanBau b;
    TPPPGR* g = b.gruppe("G", "A", "B", "C");
    TPPPGR* h = b.gruppe("H", "D", "E", "C");  // C chairs both groups
    TPPPGR* k = b.gruppe("K", "X", "Y", "Z");
    TPPVerbund* v = b.einzel(b.pruefung("1", g));
    v->Setze(Pos(1, 2, 1, Perm1));
    TPPVerbund* lehrer = b.einzel(b.pruefung("2", h));
    TPPVerbund* schueler = b.einzel(b.pruefung("1", k, pkP4));
    TPPVerbund* frei = b.einzel(b.pruefung("3", k));
    EXPECT_TRUE(frei->KollisionAnPos(Pos(1, 2, 1, Perm1)));   // the cell
    EXPECT_TRUE(lehrer->KollisionAnPos(Pos(1, 2, 2, Perm1))); // teacher C busy
    EXPECT_TRUE(schueler->KollisionAnPos(Pos(1, 2, 3, Perm1))); // pupil 1 busy
    // The counter-check: same time, but another room and no shared person. The block set next
    // turns this very place into a collision.
    EXPECT_FALSE(frei->KollisionAnPos(Pos(1, 2, 2, Perm1)));
    b.plan->SetBeguenstigung(1, 2, 2, Gesperrt);
    EXPECT_TRUE(frei->KollisionAnPos(Pos(1, 2, 2, Perm1)));
    b.lehrer("Z")->SetBeguenstigung(1, 3, 2, Gesperrt);
    EXPECT_TRUE(frei->KollisionAnPos(Pos(1, 3, 2, Perm1)));
    b.schueler("3")->SetBeguenstigung(1, 4, 2, Gesperrt);
    EXPECT_TRUE(frei->KollisionAnPos(Pos(1, 4, 2, Perm1)));
    // Pupil 3 is blocked at time 4 in room 2 only; room 3 at the same time stays open, so blocks
    // apply per room.
    EXPECT_FALSE(frei->KollisionAnPos(Pos(1, 4, 3, Perm1)));
}

TEST(Setzen, AFailedMoveLeavesTheBundleWhereItWas)
{
    PlanBau b;
    TPPPGR* g = b.gruppe("G", "A", "B", "C");
    TPPVerbund* v = b.einzel(b.pruefung("1", g));
    TPPVerbund* w = b.einzel(b.pruefung("2", g));
    v->Setze(Pos(1, 1, 1, Perm1));
    w->Setze(Pos(1, 3, 1, Perm1));
    // Room 2 is free at time 3, but w keeps the shared teachers A, B and C busy there. The refused
    // move must leave the cell, the pupil's day count and the unplaced list as they were.
    EXPECT_EQ(Meldung([&] { v->Setze(Pos(1, 3, 2, Perm1)); }), NichtSetzbar);
    EXPECT_EQ(v->aktpos, Pos(1, 1, 1, Perm1));
    EXPECT_EQ(b.plan->VerbundAnPos(1, 1, 1), v);
    EXPECT_EQ(b.schueler("1")->AnzPruefungenAmTag[1], 1);
    EXPECT_FALSE(b.plan->nichtgesetzte().contains(v));
    // a move to a free place works
    v->Setze(Pos(2, 1, 1, Perm1));
    EXPECT_EQ(b.plan->VerbundAnPos(1, 1, 1), nullptr);
}

TEST(Wertung, SingleExamWithNothingAroundIsWorthZero)
{
    PlanBau b;
    TPPVerbund* v = b.einzel(b.pruefung("1", b.gruppe("G", "A", "B", "C")));
    v->Setze(Pos(1, 3, 2, Perm1));
    EXPECT_EQ(v->WertungAnAktPos(), 0);
}

// Each exam is next to the other in the same room, which gives 50 for each of three teachers, so
// 150 per exam. The bundle is worth the mean, (150 + 150) / 2 = 150.
TEST(Wertung, PairOfOneGroupIsWorth150)
{
    PlanBau b;
    TPPPGR* g = b.gruppe("G", "A", "B", "C");
    TPPVerbund* v = b.zwei(b.pruefung("1", g), b.pruefung("2", g));
    v->Setze(Pos(1, 3, 2, Perm12));
    EXPECT_EQ(v->WertungAnAktPos(), 150);
}

TEST(Wertung, TermsAndWeights)
{
    struct Fall {
        const char* name;
        std::function<void(PlanBau&)> vorher;
        qint64 erwartet;
    };
    // exam of pupil 1 in group G (A, B, C) at (2, 4, 1), valued after vorher
    const std::vector<Fall> faelle = {
        {"place preference 15 % of 10", [](PlanBau& b) {
             // 15 % of 10 is 1.5, and the half is rounded up to 2.
             b.plan->Wertung_PlanPositionBeguenstigung = 10;
             b.plan->SetBeguenstigung(2, 4, 1, 15);
         }, 2},
        {"pupil preference -50 %", [](PlanBau& b) { b.schueler("1")->SetBeguenstigung(2, 4, 1, -50); }, -200},
        {"teacher preference of a double role counts twice", [](PlanBau& b) {
             // A now holds two roles in the group, so the 25 % preference is counted twice: 100 +
             // 100 = 200.
             b.plan->pgrliste[0]->proto = b.lehrer("A");
             b.lehrer("A")->SetBeguenstigung(2, 4, 1, 25);
         }, 200},
        {"second exam of the pupil that day", [](PlanBau& b) {
             TPPVerbund* w = b.einzel(b.pruefung("1", b.gruppe("K", "X", "Y", "Z"), pkP4));
             w->Setze(Pos(2, 7, 3, Perm1));
         }, -1000},
        {"exams two days apart", [](PlanBau& b) {
             // The plan is built with two days, so it must grow before anything can be placed on
             // day 4.
             b.plan->NeueGrenzen(4, 8, 3);
             TPPVerbund* w = b.einzel(b.pruefung("1", b.gruppe("K", "X", "Y", "Z"), pkP4));
             w->Setze(Pos(4, 1, 1, Perm1));
         }, 80},
        {"room change before and after, each teacher", [](PlanBau& b) {
             TPPPGR* g = b.plan->pgrliste[0];
             b.einzel(b.pruefung("2", g))->Setze(Pos(2, 3, 2, Perm1));
             b.einzel(b.pruefung("3", g))->Setze(Pos(2, 5, 3, Perm1));
         }, 3 * (2 * -100 + 2 * 50)},
        {"run reaches the limit of three", [](PlanBau& b) {
             // Three exams directly before time 4 use up the permitted run. Each teacher then
             // brings -300 in place of the 50 for a neighbouring exam.
             TPPPGR* g = b.plan->pgrliste[0];
             b.einzel(b.pruefung("2", g))->Setze(Pos(2, 1, 1, Perm1));
             b.einzel(b.pruefung("3", g))->Setze(Pos(2, 2, 1, Perm1));
             b.einzel(b.pruefung("4", g))->Setze(Pos(2, 3, 1, Perm1));
         }, 3 * -300},
        {"more than four further exams that day", [](PlanBau& b) {
             // Per teacher, five further exams cost -500, the change from room 2 at time 3 to room
             // 1 costs -100, and the full run at times 1 to 3 costs -300. Time 5 stays empty so
             // that the later exams are no neighbours. Counting nr up gives each exam its own
             // pupil.
             TPPPGR* g = b.plan->pgrliste[0];
             int nr = 2;
             for (int z : {1, 2, 3, 6, 7})
                 b.einzel(b.pruefung(QString::number(nr++), g))->Setze(Pos(2, z, 2, Perm1));
         }, 3 * (-500 + -100 + -300)},
        {"pauses do not break a run", [](PlanBau& b) {
             b.plan->AddPause(2, 4);
             b.einzel(b.pruefung("2", b.plan->pgrliste[0]))->Setze(Pos(2, 3, 1, Perm1));
         }, 3 * 50},
    };
    for (const Fall& f : faelle) {
        PlanBau b(2, 8, 3);
        TPPVerbund* v = b.einzel(b.pruefung("1", b.gruppe("G", "A", "B", "C")));
        // The setup runs once group G exists, since several cases reach it as pgrliste[0], and
        // before v is placed. It must leave (2, 4, 1) free.
        f.vorher(b);
        v->Setze(Pos(2, 4, 1, Perm1));
        EXPECT_EQ(v->WertungAnAktPos(), f.erwartet) << f.name;
    }
}

TEST(Wertung, BundleValueRoundsTheMeanAwayFromZero)
{
    // exam sums -7 and 7 over two exams
    for (const auto& [p, erwartet] : {std::pair{-7, -4}, std::pair{7, 4}}) {
        PlanBau b;
        // With a weight of 100 a preference of p % is worth p, and without the run bonus the
        // second exam adds 0. The mean of -7 and 0 is -3.5, expected as -4; plain integer division
        // would give -3.
        b.plan->Wertung_PlanPositionBeguenstigung = 100;
        b.plan->Wertung_LehrerPruefungenHintereinander = 0;
        TPPPGR* g = b.gruppe("G", "A", "B", "C");
        TPPVerbund* v = b.zwei(b.pruefung("1", g), b.pruefung("2", g));
        b.plan->SetBeguenstigung(1, 1, 1, p);
        v->Setze(Pos(1, 1, 1, Perm12));
        EXPECT_EQ(v->WertungAnAktPos(), erwartet);
    }
}

TEST(Wertung, RoomChangeCountsAgainstTheFirstRoomFound)
{
    PlanBau b(1, 6, 4);
    TPPPGR* g = b.gruppe("G", "A", "B", "C");
    TPPPGR* h = b.gruppe("H", "A", "E", "F");  // A examines in both
    TPPVerbund* v = b.einzel(b.pruefung("1", g));
    // BelegePosition is needed here: Setze would refuse to put A into two rooms at the same time.
    b.einzel(b.pruefung("2", h))->BelegePosition(Pos(1, 2, 1, Perm1));
    b.einzel(b.pruefung("3", g))->BelegePosition(Pos(1, 2, 3, Perm1));
    // A examines in rooms 1 and 3 at time 2 (placed without tests); the first counts
    v->Setze(Pos(1, 3, 4, Perm1));
    const qint64 a = b.lehrer("A")->WertungAnPos(1, 3, 4);
    EXPECT_EQ(b.lehrer("A")->RaumAnZeit(1, 2), 1);
    EXPECT_EQ(a, -100 + 50);
    v->Entferne();
    // Room 1 matches the first room found, so only the 50 remains. Measured against room 3 it
    // would also cost the change, giving -50.
    v->Setze(Pos(1, 3, 1, Perm1));
    EXPECT_EQ(b.lehrer("A")->WertungAnPos(1, 3, 1), 50);
}

TEST(Wiederherstellen, PairsAndTriplesFindTheirPermutation)
{
    struct Fall {
        // One entry per exam of the bundle, holding day, time and room; an empty string stands for
        // an exam without a place. Times 5 and 4 give start 4 with Perm21, and times 3, 5 and 4
        // give start 3 with Perm132.
        std::vector<QString> gespeichert;
        TSetzungsPos erwartet;
        QString fehler;
    };
    const std::vector<Fall> faelle = {
        {{" 1 5 2", " 1 4 2"}, Pos(1, 4, 2, Perm21), {}},
        {{" 1 4 2", " 1 5 2"}, Pos(1, 4, 2, Perm12), {}},
        {{" 1 4 2", ""}, NichtGesetzt, "widersprüchliche Angaben über Setzung"},
        {{" 1 4 2", " 2 5 2"}, NichtGesetzt, "widersprüchlicher Setzungstag"},
        {{" 1 4 2", " 1 5 3"}, NichtGesetzt, "widersprüchlicher Setzungsraum"},
        {{" 1 4 2", " 1 6 2"}, NichtGesetzt, "Zeitsprung der Setzungsposition"},
        {{"", ""}, NichtGesetzt, {}},
        {{" 1 3 1", " 1 5 1", " 1 4 1"}, Pos(1, 3, 1, Perm132), {}},
        {{" 1 5 1", " 1 4 1", " 1 3 1"}, Pos(1, 3, 1, Perm321), {}},
        {{" 1 3 1", " 1 5 1", " 1 6 1"}, NichtGesetzt, "interner Fehler: keine gültige Permutation gefunden"},
        {{" 1 3 1", " 1 5 1", ""}, NichtGesetzt, "widersprüchliche Angaben über Setzung"},
    };
    for (const Fall& f : faelle) {
        PlanBau b;
        TPPPGR* g = b.gruppe("G", "A", "B", "C");
        std::vector<TPPPruefung*> e;
        for (std::size_t i = 0; i < f.gespeichert.size(); ++i)
            e.push_back(b.pruefung(QString::number(i + 1), g, pkP5, f.gespeichert[i]));
        TPPVerbund* v = e.size() == 2 ? b.zwei(e[0], e[1]) : b.drei(e[0], e[1], e[2]);
        EXPECT_EQ(Meldung([&] { v->ErmittleAltePosition(); }), f.fehler) << f.gespeichert[0].toStdString();
        // The position is compared only where restoring raised no error.
        if (f.fehler.isEmpty()) {
            EXPECT_EQ(v->altepos, f.erwartet) << f.gespeichert[0].toStdString();
        }
    }
}

TEST(Wiederherstellen, FirstInListKeepsACollidingSlotAndLocksFollowExamOne)
{
    PlanBau b;
    TPPPGR* g = b.gruppe("G", "A", "B", "C");
    TPPPGR* h = b.gruppe("H", "D", "E", "F");
    // v and w ask for the same cell but share no person, so list order alone decides. The exams of
    // x fit together in time but disagree about the lock, which leaves the whole bundle unplaced.
    TPPVerbund* v = b.einzel(b.pruefung("1", g, pkP5, " 1 2 1", true));
    TPPVerbund* w = b.einzel(b.pruefung("2", h, pkP5, " 1 2 1"));
    TPPVerbund* x = b.zwei(b.pruefung("3", h, pkP5, " 2 1 1", true), b.pruefung("4", h, pkP5, " 2 2 1"));
    TFehlerListe fehler;
    b.plan->SetzeAufAltePositionen(&fehler);
    EXPECT_EQ(v->aktpos, Pos(1, 2, 1, Perm1));
    EXPECT_TRUE(v->arretiert);
    EXPECT_FALSE(w->IstGesetzt());
    EXPECT_FALSE(x->IstGesetzt());
    ASSERT_EQ(fehler.zeilen.size(), 2);
    EXPECT_EQ(fehler.zeilen[0], QStringList({"2 ", "Nach2 ", NichtSetzbar}));
    EXPECT_EQ(fehler.zeilen[1], QStringList({"3 4 ", "Nach3 Nach4 ", "widersprüchliche Angaben über Arretierung"}));
}

TEST(Beschreibung, InfoTexts)
{
    PlanBau b;
    TPPPGR* g = b.gruppe("G7", "A", "B", "C");
    TPPVerbund* v = b.einzel(b.pruefung("11", g));
    TPPPruefung* e2 = b.pruefung("12", g);
    TPPVerbund* w = b.zwei(b.pruefung("13", g), e2);
    // Without a forename the initial is missing but its dot stays, hence ". Nach12" in the pair's
    // text.
    b.schueler("12")->vorname.clear();
    b.plan->TagZeitRaumTabelle.AddEintrag(1, 1, 1, QDate(2027, 5, 3), QTime(8, 5), "A12");
    v->Setze(Pos(1, 1, 1, Perm1));
    QString nr, name, pgr, termin, raum, wert, pr, pro, fpl;
    v->GetInfoStr(nr, name, pgr, termin, raum, wert, pr, pro, fpl);
    EXPECT_EQ(QStringList({nr, name, pgr, termin, raum, wert, pr, pro, fpl}),
              QStringList({"11", "Vor11 Nach11", "G7", "03.05 08:05", "A12", "0", "A", "B", "C"}));
    // The same strings are passed again, so the empty room and value also show that the earlier
    // "A12" and "0" are overwritten for an unplaced bundle.
    w->GetInfoStr(nr, name, pgr, termin, raum, wert, pr, pro, fpl);
    EXPECT_EQ(QStringList({nr, name, termin, raum, wert}),
              QStringList({"13, 12", "V. Nach13, . Nach12", "nicht gesetzt", "", ""}));
}
