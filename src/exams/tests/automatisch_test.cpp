#include "exams/fehlerliste.h"
#include "exams/pplanfehler.h"
#include "exams/setzfortschritt.h"
#include "exams/setzungsfolge.h"
#include "exams/tests/planbau.h"

#include <gtest/gtest.h>

using namespace orvik;

namespace {

// A snapshot of every bundle's position and lock flag.
std::vector<std::pair<quint32, bool>> Zustand(const TPPlan& plan)
{
    std::vector<std::pair<quint32, bool>> z;
    for (const TPPVerbund* v : plan.verbindungenliste)
        z.emplace_back(v->aktpos.toInt(), v->arretiert);
    return z;
}

QList<TPPVerbund*> Liste(std::initializer_list<TPPVerbund*> v) { return QList<TPPVerbund*>(v); }

} // namespace

TEST(AutomatischesSetzen, HardestBundlesFirstEqualOnesInListOrder)
{
    PlanBau b(1, 1, 1);
    TPPPGR* g = b.gruppe("G", "A", "B", "C");
    TPPVerbund* e1 = b.einzel(b.pruefung("1", g));
    TPPVerbund* e2 = b.einzel(b.pruefung("2", g));
    b.pruefung("2", g, pkP4);  // pupil 2 has two exams: harder
    TPPVerbund* z = b.zwei(b.pruefung("3", g), b.pruefung("4", g));
    TPPVerbund* d = b.drei(b.pruefung("5", g), b.pruefung("6", g), b.pruefung("7", g));
    TPPVerbund* e3 = b.einzel(b.pruefung("8", g));
    EXPECT_EQ(d->SetzungsSchwierigkeit(), 303);
    QList<TPPVerbund*> liste = Liste({e1, e3, z, e2, d});
    TFehlerListe fehler;
    b.plan->AutomatischesSetzen(liste, &fehler);
    EXPECT_EQ(liste, Liste({d, z, e2, e1, e3}));
    // one cell: only the first single fits
    EXPECT_EQ(fehler.titel, "Automatisches Setzen");
    EXPECT_EQ(fehler.spalten, QStringList({"Schüler-Nr.", "Name", "Bemerkung"}));
    EXPECT_TRUE(e2->IstGesetzt());
    ASSERT_EQ(fehler.zeilen.size(), 4);
    EXPECT_EQ(fehler.zeilen[0], QStringList({"5, 6, 7", "V. Nach5, V. Nach6, V. Nach7", "G: keinen Prüfungsplatz gefunden"}));
}

TEST(AutomatischesSetzen, EqualValuesTakeTheEarliestPosition)
{
    PlanBau b(2, 4, 3);
    TPPVerbund* v = b.einzel(b.pruefung("1", b.gruppe("G", "A", "B", "C")));
    v->AutomatischesSetzen();
    EXPECT_EQ(v->aktpos, Pos(1, 1, 1, Perm1));
    v->Entferne();
    b.plan->SetBeguenstigung(2, 3, 2, 10);
    b.plan->SetBeguenstigung(2, 3, 3, 10);
    v->AutomatischesSetzen();
    EXPECT_EQ(v->aktpos, Pos(2, 3, 2, Perm1));
    TPPPGR* h = b.gruppe("H", "D", "E", "F");
    TPPVerbund* z = b.zwei(b.pruefung("2", h), b.pruefung("3", h));
    z->AutomatischesSetzen();
    // the free preferred cell (2, 3, 3) lifts the mean by 20; Perm12 comes before Perm21
    EXPECT_EQ(z->aktpos, Pos(2, 2, 3, Perm12));
}

// Rooms are valued by their summed preference, largest first, until none
// left can reach the best: a room of lower preference without the room
// changes ties with the preferred one and wins as the lower room.
TEST(AutomatischesSetzen, AnEqualValueOfALowerRoomWinsAfterAHigherPreference)
{
    PlanBau b(1, 2, 3);
    TPPPGR* g = b.gruppe("G", "A", "B", "C");
    b.einzel(b.pruefung("1", g))->Setze(Pos(1, 1, 1, Perm1));
    TPPVerbund* v = b.einzel(b.pruefung("2", g));
    // room 3 is preferred by as much as the three teachers' room changes cost
    b.plan->SetBeguenstigung(1, 2, 3, 75);
    b.plan->BackTrackTiefe = 1;
    QList<TPPVerbund*> liste = Liste({v});
    TFehlerListe fehler;
    b.plan->AutomatischesSetzen(liste, &fehler);
    EXPECT_EQ(v->aktpos, Pos(1, 2, 1, Perm1));
    EXPECT_EQ(v->WertungAnAktPos(), 150);
}

TEST(AutomatischesSetzen, DepthOneFindsNoPlaceInAFullPlan)
{
    PlanBau b(1, 2, 1);
    TPPPGR* g = b.gruppe("G", "A", "B", "C");
    TPPPGR* h = b.gruppe("H", "D", "E", "F");
    b.einzel(b.pruefung("1", g))->Setze(Pos(1, 1, 1, Perm1));
    b.einzel(b.pruefung("2", g))->Setze(Pos(1, 2, 1, Perm1));
    TPPVerbund* v = b.einzel(b.pruefung("3", h));
    b.plan->BackTrackTiefe = 1;
    const auto vorher = Zustand(*b.plan);
    try {
        v->AutomatischesSetzen();
        FAIL();
    } catch (const EPPlanFehler& e) {
        EXPECT_EQ(e.message(), "keinen Prüfungsplatz gefunden");
    }
    EXPECT_EQ(Zustand(*b.plan), vorher);
    // with depth 2 a displaced bundle must find a free place directly: there is none
    b.plan->BackTrackTiefe = 2;
    EXPECT_THROW(v->AutomatischesSetzen(), EPPlanFehler);
    EXPECT_EQ(Zustand(*b.plan), vorher);
}

TEST(AutomatischesSetzen, SingleMovesABundleOfAnotherRoomThatBlocksItsTeacher)
{
    PlanBau b(1, 2, 2);
    TPPPGR* g = b.gruppe("G", "A", "B", "C");
    TPPPGR* h = b.gruppe("H", "A", "E", "F");
    TPPVerbund* w = b.einzel(b.pruefung("1", g));
    w->Setze(Pos(1, 1, 1, Perm1));
    TPPVerbund* v = b.einzel(b.pruefung("3", h));
    // v may only go to time 1, not into room 1, and room 2 collides with A
    b.lehrer("E")->SetBeguenstigung(1, 2, 1, Gesperrt);
    b.lehrer("E")->SetBeguenstigung(1, 2, 2, Gesperrt);
    b.schueler("3")->SetBeguenstigung(1, 1, 1, Gesperrt);
    v->AutomatischesSetzen();
    EXPECT_EQ(v->aktpos, Pos(1, 1, 2, Perm1));
    // w follows A into room 2 (+50) rather than changing rooms (-50)
    EXPECT_EQ(w->aktpos, Pos(1, 2, 2, Perm1));
}

TEST(AutomatischesSetzen, DisplacementChargesEachLevel)
{
    // one room, two times; a single of another group sits at time 1,
    // time 2 is free for it but blocked for the new bundle's teacher
    PlanBau b(1, 2, 1);
    TPPPGR* g = b.gruppe("G", "A", "B", "C");
    TPPPGR* h = b.gruppe("H", "D", "E", "F");
    TPPVerbund* w = b.einzel(b.pruefung("1", g));
    w->Setze(Pos(1, 1, 1, Perm1));
    b.lehrer("D")->SetBeguenstigung(1, 2, 1, Gesperrt);
    TPPVerbund* v = b.einzel(b.pruefung("2", h));
    bool gefunden = false;
    qint64 wert = 0;
    std::unique_ptr<TSetzungsFolge> folge;
    const auto vorher = Zustand(*b.plan);
    v->SucheBesteSetzungsFolge(1, gefunden, wert, folge);
    EXPECT_EQ(Zustand(*b.plan), vorher);
    ASSERT_TRUE(gefunden);
    EXPECT_EQ(folge->position, Pos(1, 1, 1, Perm1));
    ASSERT_EQ(folge->anzvorher, 1);
    EXPECT_EQ(folge->vorher[0]->verbund, w);
    EXPECT_EQ(folge->vorher[0]->position, Pos(1, 2, 1, Perm1));
    EXPECT_EQ(folge->Tiefe(), 2);
    // 0 (new) - 0 (w before) + 0 (w after) - 100 for w's one level
    EXPECT_EQ(wert, -100);
    v->AutomatischesSetzen();
    EXPECT_EQ(v->aktpos, Pos(1, 1, 1, Perm1));
    EXPECT_EQ(w->aktpos, Pos(1, 2, 1, Perm1));
    EXPECT_TRUE(b.plan->nichtgesetzte().isEmpty());
}

TEST(AutomatischesSetzen, LockedOccupantsAreNotMoved)
{
    PlanBau b(1, 2, 1);
    TPPPGR* g = b.gruppe("G", "A", "B", "C");
    TPPPGR* h = b.gruppe("H", "D", "E", "F");
    TPPVerbund* w = b.einzel(b.pruefung("1", g));
    w->Setze(Pos(1, 1, 1, Perm1));
    w->arretiert = true;
    b.lehrer("D")->SetBeguenstigung(1, 2, 1, Gesperrt);
    TPPVerbund* v = b.einzel(b.pruefung("2", h));
    EXPECT_THROW(v->AutomatischesSetzen(), EPPlanFehler);
    EXPECT_EQ(w->aktpos, Pos(1, 1, 1, Perm1));
    EXPECT_TRUE(w->arretiert);
    // a locked bundle itself is refused and keeps its place
    TFehlerListe fehler;
    QList<TPPVerbund*> liste = Liste({w});
    b.plan->AutomatischesSetzen(liste, &fehler);
    ASSERT_EQ(fehler.zeilen.size(), 1);
    EXPECT_EQ(fehler.zeilen[0][2], "G: Prüfung(en) lässt/lassen sich nicht wegsetzen");
    EXPECT_EQ(w->aktpos, Pos(1, 1, 1, Perm1));
}

TEST(AutomatischesSetzen, PairsMoveOnlyBundlesOfTheirOwnRoom)
{
    // the pair fits only at times 1-2 of room 2, where A is busy because of
    // w in room 1; moving w would help, but w is not in the pair's room
    PlanBau b(1, 3, 2);
    TPPPGR* g = b.gruppe("G", "A", "B", "C");
    TPPPGR* h = b.gruppe("H", "A", "E", "F");
    TPPVerbund* w = b.einzel(b.pruefung("1", g));
    w->Setze(Pos(1, 1, 1, Perm1));
    TPPVerbund* paar = b.zwei(b.pruefung("2", h), b.pruefung("3", h));
    for (int r = 1; r <= 2; ++r)
        b.lehrer("E")->SetBeguenstigung(1, 3, r, Gesperrt);
    for (int z = 1; z <= 2; ++z)
        for (const char* s : {"2", "3"})
            b.schueler(s)->SetBeguenstigung(1, z, 1, Gesperrt);
    EXPECT_THROW(paar->AutomatischesSetzen(), EPPlanFehler);
    EXPECT_EQ(w->aktpos, Pos(1, 1, 1, Perm1));
    EXPECT_FALSE(paar->IstGesetzt());
    // a single under the same conditions moves w
    TPPVerbund* v = b.einzel(b.pruefung("4", h));
    b.lehrer("E")->SetBeguenstigung(1, 2, 2, Gesperrt);
    b.lehrer("E")->SetBeguenstigung(1, 2, 1, Gesperrt);
    b.schueler("4")->SetBeguenstigung(1, 1, 1, Gesperrt);
    v->AutomatischesSetzen();
    EXPECT_EQ(v->aktpos, Pos(1, 1, 2, Perm1));
    EXPECT_NE(w->aktpos, Pos(1, 1, 1, Perm1));
}

TEST(AutomatischesSetzen, AFailedSecondDisplacementLeavesThePlanAsItWas)
{
    // a pair at times 1-2 of the only room finds two singles there; the first
    // can go to time 3, the second then has no place
    PlanBau b(1, 3, 1);
    TPPPGR* g = b.gruppe("G", "A", "B", "C");
    TPPPGR* h = b.gruppe("H", "D", "E", "F");
    TPPPGR* k = b.gruppe("K", "X", "Y", "Z");
    TPPVerbund* w1 = b.einzel(b.pruefung("1", g));
    TPPVerbund* w2 = b.einzel(b.pruefung("2", k));
    w1->Setze(Pos(1, 1, 1, Perm1));
    w2->Setze(Pos(1, 2, 1, Perm1));
    b.lehrer("D")->SetBeguenstigung(1, 3, 1, Gesperrt);
    TPPVerbund* paar = b.zwei(b.pruefung("3", h), b.pruefung("4", h));
    const auto vorher = Zustand(*b.plan);
    const QList<TPPVerbund*> offen = b.plan->nichtgesetzte();
    bool gefunden = true;
    qint64 wert = 0;
    std::unique_ptr<TSetzungsFolge> folge;
    paar->SucheBesteSetzungsFolge(1, gefunden, wert, folge);
    EXPECT_FALSE(gefunden);
    EXPECT_EQ(folge, nullptr);
    EXPECT_EQ(Zustand(*b.plan), vorher);
    EXPECT_EQ(b.plan->nichtgesetzte(), offen);
    EXPECT_EQ(b.schueler("1")->AnzPruefungenAmTag[1], 1);
    EXPECT_TRUE(b.lehrer("X")->IstBeschaeftigt(1, 2));
    EXPECT_FALSE(b.lehrer("D")->IstBeschaeftigt(1, 1));
}

TEST(AutomatischesSetzen, AFailedRePlacementLeavesTheBundleWhereItWas)
{
    PlanBau b(1, 3, 1);
    TPPPGR* g = b.gruppe("G", "A", "B", "C");
    TPPVerbund* paar = b.zwei(b.pruefung("1", g), b.pruefung("2", g));
    paar->Setze(Pos(1, 1, 1, Perm12));
    // pauses added afterwards leave no place for the pair
    b.plan->AddPause(1, 2);
    b.plan->AddPause(1, 3);
    EXPECT_THROW(paar->AutomatischesSetzen(), EPPlanFehler);
    EXPECT_EQ(paar->aktpos, Pos(1, 1, 1, Perm12));
    EXPECT_EQ(b.plan->VerbundAnPos(1, 2, 1), paar);
    EXPECT_TRUE(b.plan->nichtgesetzte().isEmpty());
}

namespace {

class Abbruch : public TSetzFortschritt
{
public:
    explicit Abbruch(int nach) : nach(nach) {}
    void Beginne(int n) override { anzahl = n; }
    void AktuellePruefung(const QString& text) override { texte << text; }
    void Schritt() override
    {
        if (++schritte == nach)
            abgebrochen = true;
    }
    void Ereignisse() override { ++ereignisse; }
    bool Abgebrochen() const override { return abgebrochen; }
    void Finished() override { fertig = true; }

    int nach;
    int anzahl = 0;
    int schritte = 0;
    int ereignisse = 0;
    bool abgebrochen = false;
    bool fertig = false;
    QStringList texte;
};

} // namespace

TEST(AutomatischesSetzen, CancellingBetweenBundlesKeepsWhatIsPlaced)
{
    PlanBau b(1, 1, 2);
    TPPPGR* g = b.gruppe("G", "A", "B", "C");
    TPPPGR* h = b.gruppe("H", "D", "E", "F");
    TPPPGR* k = b.gruppe("K", "X", "Y", "Z");
    TPPVerbund* v1 = b.einzel(b.pruefung("1", g));
    TPPVerbund* v2 = b.einzel(b.pruefung("2", g));  // collides with v1's teachers
    TPPVerbund* v3 = b.einzel(b.pruefung("3", h));
    TPPVerbund* v4 = b.einzel(b.pruefung("4", k));
    QList<TPPVerbund*> liste = Liste({v1, v2, v3, v4});
    TFehlerListe fehler;
    Abbruch fortschritt(2);
    b.plan->AutomatischesSetzen(liste, &fehler, &fortschritt);
    EXPECT_TRUE(v1->IstGesetzt());
    EXPECT_FALSE(v2->IstGesetzt());
    EXPECT_FALSE(v3->IstGesetzt());
    EXPECT_FALSE(v4->IstGesetzt());
    EXPECT_EQ(fehler.zeilen.size(), 1);
    EXPECT_EQ(fortschritt.anzahl, 4);
    EXPECT_EQ(fortschritt.texte, QStringList({"Vor1 Nach1 G", "Vor2 Nach2 G"}));
    EXPECT_TRUE(fortschritt.fertig);
    // before and after each bundle, and once per permutation of each search
    EXPECT_GE(fortschritt.ereignisse, 2 * 2 + 2);
    EXPECT_EQ(b.plan->nichtgesetzte().size(), 3);
}
