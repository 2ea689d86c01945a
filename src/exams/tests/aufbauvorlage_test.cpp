#include "exams/fehlerliste.h"
#include "exams/pplan.h"
#include "exams/testing/plangenerator.h"
#include "exams/testing/referenzsetzen.h"
#include "lehrergewichte.h"

#include <gtest/gtest.h>

#include <vector>

using namespace orvik;

namespace {

struct Stand {
    std::vector<quint32> positionen;
    std::vector<bool> arretiert;
    QList<QStringList> fehler;
    int gesetzt = 0;
};

// The first half of the bundles placed, then other teacher weights, then
// the rest; with the plan's own placement or the reference.
Stand ZweiLaeufe(const TPlanParameter& p, const LehrerGewichte& g, bool referenz)
{
    TPPlan plan;
    ErzeugePlan(plan, p);
    const QList<TPPVerbund*> alle = AlleVerbindungen(plan);
    TFehlerListe fehler;
    auto setze = [&](QList<TPPVerbund*> liste) {
        if (referenz) {
            TReferenzSetzen ref(plan, TReferenzSetzen::Abfrage::Raeume);
            ref.AutomatischesSetzen(liste, &fehler);
        } else
            plan.AutomatischesSetzen(liste, &fehler);
    };
    setze(alle.mid(0, alle.size() / 2));
    g.setzeIn(plan);
    setze(alle.mid(alle.size() / 2));
    Stand s;
    for (const TPPVerbund* v : plan.verbindungenliste) {
        s.positionen.push_back(v->aktpos.toInt());
        s.arretiert.push_back(v->arretiert);
        s.gesetzt += v->IstGesetzt() ? 1 : 0;
    }
    s.fehler = fehler.zeilen;
    return s;
}

} // namespace

// What a run keeps of the bundles' valuation setups is not taken into the
// next run: weights changed between two runs count in the second.
TEST(Referenz, OtherWeightsBetweenTwoRuns)
{
    for (std::uint64_t seed : {3u, 4u, 5u})
        for (const LehrerGewichte& g : AndereLehrerGewichte()) {
            SCOPED_TRACE(seed);
            const Stand a = ZweiLaeufe(KleinerPlan(seed), g, false);
            const Stand b = ZweiLaeufe(KleinerPlan(seed), g, true);
            EXPECT_EQ(a.positionen, b.positionen);
            EXPECT_EQ(a.arretiert, b.arretiert);
            EXPECT_EQ(a.fehler, b.fehler);
            EXPECT_GT(a.gesetzt, 0);
        }
}
