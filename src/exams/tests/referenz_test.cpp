#include "exams/fehlerliste.h"
#include "exams/pplan.h"
#include "exams/testing/plangenerator.h"
#include "exams/testing/referenzsetzen.h"
#include "lehrergewichte.h"

#include <QCryptographicHash>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using namespace orvik;

namespace {

struct Ergebnis {
    std::vector<quint32> positionen;
    std::vector<bool> arretiert;
    std::vector<int> nichtgesetzt;  // indexes into verbindungenliste, sorted
    QList<QStringList> fehler;
    quint64 wertungen = 0;
    int gesetzt = 0;
};

Ergebnis Auswerten(const TPPlan& plan, const TFehlerListe& fehler, quint64 wertungen)
{
    Ergebnis e;
    for (const TPPVerbund* v : plan.verbindungenliste) {
        e.positionen.push_back(v->aktpos.toInt());
        e.arretiert.push_back(v->arretiert);
        e.gesetzt += v->IstGesetzt() ? 1 : 0;
    }
    for (const TPPVerbund* v : plan.nichtgesetzte())
        e.nichtgesetzt.push_back(plan.verbindungenliste.IndexOf(v));
    std::sort(e.nichtgesetzt.begin(), e.nichtgesetzt.end());
    e.fehler = fehler.zeilen;
    e.wertungen = wertungen;
    return e;
}

// changes to the generated plan before placing, e.g. other weights
using Anpassung = std::function<void(TPPlan&)>;

Ergebnis Schnell(const TPlanParameter& p, const Anpassung& anpassen = {})
{
    TPPlan plan;
    ErzeugePlan(plan, p);
    if (anpassen)
        anpassen(plan);
    QList<TPPVerbund*> liste = AlleVerbindungen(plan);
    TFehlerListe fehler;
    const quint64 vorher = plan.AnzahlWertungen();
    plan.AutomatischesSetzen(liste, &fehler);
    return Auswerten(plan, fehler, plan.AnzahlWertungen() - vorher);
}

Ergebnis Referenz(const TPlanParameter& p,
                  TReferenzSetzen::Abfrage abfrage = TReferenzSetzen::Abfrage::Raeume,
                  const Anpassung& anpassen = {})
{
    TPPlan plan;
    ErzeugePlan(plan, p);
    if (anpassen)
        anpassen(plan);
    QList<TPPVerbund*> liste = AlleVerbindungen(plan);
    TFehlerListe fehler;
    TReferenzSetzen ref(plan, abfrage);
    const quint64 vorher = plan.AnzahlWertungen();
    ref.AutomatischesSetzen(liste, &fehler);
    // the info texts value placed bundles through the plan itself
    return Auswerten(plan, fehler, ref.AnzahlWertungen() + plan.AnzahlWertungen() - vorher);
}

void Gleich(const Ergebnis& a, const Ergebnis& b)
{
    EXPECT_EQ(a.positionen, b.positionen);
    EXPECT_EQ(a.arretiert, b.arretiert);
    EXPECT_EQ(a.nichtgesetzt, b.nichtgesetzt);
    EXPECT_EQ(a.fehler, b.fehler);
    EXPECT_GT(a.gesetzt, 0);
}

void Vergleiche(const TPlanParameter& p,
                TReferenzSetzen::Abfrage abfrage = TReferenzSetzen::Abfrage::Raeume)
{
    Gleich(Schnell(p), Referenz(p, abfrage));
}

} // namespace

TEST(Referenz, GeneratedPlansAreRepeatable)
{
    const Ergebnis a = Schnell(KleinerPlan(7));
    const Ergebnis b = Schnell(KleinerPlan(7));
    EXPECT_EQ(a.positionen, b.positionen);
    EXPECT_NE(Schnell(KleinerPlan(8)).positionen, a.positionen);
}

class ReferenzKlein : public testing::TestWithParam<int> {};
TEST_P(ReferenzKlein, SameAsTheStepByStepPlacement)
{
    for (int tiefe = 1; tiefe <= 3; ++tiefe) {
        TPlanParameter p = KleinerPlan(std::uint64_t(GetParam()));
        p.tiefe = tiefe;
        SCOPED_TRACE(tiefe);
        Vergleiche(p);
    }
}
INSTANTIATE_TEST_SUITE_P(Seeds, ReferenzKlein, testing::Range(1, 9));

TEST(Referenz, TypicalPlan)
{
    for (std::uint64_t seed : {11u, 12u})
        Vergleiche(TypischerPlan(seed));
}

// depth 3 of the step-by-step placement takes minutes on the typical grid
TEST(Referenz, TypicalPlanAtDepthOne)
{
    TPlanParameter p = TypischerPlan(13);
    p.tiefe = 1;
    Vergleiche(p);
}

class ReferenzVoll : public testing::TestWithParam<int> {};
TEST_P(ReferenzVoll, CongestedPlanAtDepth)
{
    for (std::uint64_t seed : {21u, 22u})
        Vergleiche(VollerPlan(seed, GetParam()));
}
INSTANTIATE_TEST_SUITE_P(Tiefen, ReferenzVoll, testing::Range(1, 4));

// Room changes and full days rewarded, runs of other lengths: the places
// the search skips as not worth enough are skipped for any weights.
TEST(Referenz, OtherWeightsAsTheStepByStepPlacement)
{
    for (const LehrerGewichte& g : AndereLehrerGewichte()) {
        SCOPED_TRACE(g.raumWechsel);
        auto anpassen = [g](TPPlan& plan) { g.setzeIn(plan); };
        for (int tiefe = 1; tiefe <= 3; ++tiefe) {
            SCOPED_TRACE(tiefe);
            for (std::uint64_t seed : {3u, 5u, 6u}) {
                TPlanParameter p = KleinerPlan(seed);
                p.tiefe = tiefe;
                Gleich(Schnell(p, anpassen), Referenz(p, TReferenzSetzen::Abfrage::Gitter, anpassen));
            }
        }
        const TPlanParameter p = VollerPlan(21, 2);
        Gleich(Schnell(p, anpassen), Referenz(p, TReferenzSetzen::Abfrage::Gitter, anpassen));
    }
}

namespace {

// SHA-256 of every position, lock, unplaced bundle and error row.
std::string Pruefsumme(const Ergebnis& e)
{
    QCryptographicHash h(QCryptographicHash::Sha256);
    auto add = [&h](quint64 x) { h.addData(QByteArray::number(x) + ','); };
    for (std::size_t i = 0; i < e.positionen.size(); ++i) {
        add(e.positionen[i]);
        add(e.arretiert[i] ? 1 : 0);
    }
    for (int i : e.nichtgesetzt)
        add(quint64(i));
    for (const QStringList& z : e.fehler)
        h.addData(z.join(QLatin1Char('|')).toUtf8() + '\n');
    return h.result().toHex().toStdString();
}

// The result on the largest grid at depth 2, recorded from the program
// before its search changed; the step-by-step placement gives the same
// (the opt-in test below, about 80 minutes).
constexpr const char* GroessterPlanSumme =
    "42c8f027ac88f217eb6ed1ecdeedfe66bc6a8692f5aa25b46519fdef3927183d";

} // namespace

TEST(Referenz, LargestPlanAsRecorded)
{
    const Ergebnis e = Schnell(GroessterPlan(31));
    EXPECT_EQ(e.gesetzt, 300);
    EXPECT_EQ(e.nichtgesetzt.size(), 0u);
    EXPECT_EQ(e.fehler.size(), 4);
    EXPECT_EQ(Pruefsumme(e), GroessterPlanSumme);
}

// The step-by-step placement on the largest grid gives the recorded result;
// it takes about 80 minutes and runs only with ORVIK_EXAMS_REFERENZ_GROSS=1.
TEST(Referenz, LargestPlanStepByStepAsRecorded)
{
    if (qEnvironmentVariableIntValue("ORVIK_EXAMS_REFERENZ_GROSS") != 1)
        GTEST_SKIP() << "ORVIK_EXAMS_REFERENZ_GROSS=1 runs it";
    const Ergebnis e = Referenz(GroessterPlan(31), TReferenzSetzen::Abfrage::Gitter);
    EXPECT_EQ(Pruefsumme(e), GroessterPlanSumme);
}

// The reference's busy tests through the pupils' and teachers' grids answer
// as the room scan does; that reference is the one fast enough for the
// deeper typical and the largest plans below.
TEST(Referenz, GridLookupsAnswerAsTheRoomScan)
{
    using A = TReferenzSetzen::Abfrage;
    for (int tiefe = 1; tiefe <= 3; ++tiefe) {
        SCOPED_TRACE(tiefe);
        for (std::uint64_t seed : {3u, 5u}) {
            TPlanParameter p = KleinerPlan(seed);
            p.tiefe = tiefe;
            Gleich(Referenz(p, A::Gitter), Referenz(p, A::Raeume));
        }
        Gleich(Referenz(VollerPlan(22, tiefe), A::Gitter), Referenz(VollerPlan(22, tiefe), A::Raeume));
    }
}

TEST(Referenz, TypicalPlanAtDepthThree)
{
    TPlanParameter p = TypischerPlan(14);
    p.tiefe = 3;
    Vergleiche(p, TReferenzSetzen::Abfrage::Gitter);
}

// Deeper, the step-by-step search on the largest grid takes hours even with
// the grids: depth 2 is held to its recorded result above.
TEST(Referenz, LargestPlanAtDepthOne)
{
    TPlanParameter p = GroessterPlan(31);
    p.tiefe = 1;
    Vergleiche(p, TReferenzSetzen::Abfrage::Gitter);
}
