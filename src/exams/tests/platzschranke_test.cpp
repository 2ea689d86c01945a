#include "exams/fehlerliste.h"
#include "exams/pplan.h"
#include "exams/pplanfehler.h"
#include "exams/praeferenzspeicher.h"
#include "exams/setzfortschritt.h"
#include "exams/testing/plangenerator.h"
#include "planlauf.h"
#include "planbau.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <optional>
#include <vector>

using namespace orvik;

namespace {

bool TeilenLehrer(const TPPVerbund& a, const TPPVerbund& b)
{
    for (int i = 1; i <= a.Mehrfach(); ++i)
        for (int j = 1; j <= b.Mehrfach(); ++j) {
            const TPPPGR* g = a.pruefung(i)->pgr;
            const TPPPGR* h = b.pruefung(j)->pgr;
            if (g && h && (h->HatLehrer(g->pruefer) || h->HatLehrer(g->proto) || h->HatLehrer(g->fpl)))
                return true;
        }
    return false;
}

// The value of every place of v without collision, found by placing v there.
void FuerPlaetze(TPPVerbund& v, const std::function<void(qint64)>& fn)
{
    const TPPlan& plan = *v.plan;
    for (TPermutation perm : v.Permutationen())
        for (int t = 1; t <= plan.genutztetage; ++t)
            for (int z = 1; z <= plan.genutztezeiten; ++z) {
                if (!v.PositionPrinzipiellMoeglich(t, z))
                    continue;
                for (int r = 1; r <= plan.genutzteraeume; ++r) {
                    const TSetzungsPos pos = TSetzungsPos::Von(t, z, r, perm);
                    if (v.KollisionAnPos(pos))
                        continue;
                    v.BelegePosition(pos);
                    fn(v.WertungAnAktPos());
                    v.RaeumePosition();
                }
            }
}

struct Zaehler {
    int plaetze = 0;     // places valued against a bound
    int ohneAndere = 0;  // of them with bundles of shared teachers moved out
    int zuHoch = 0;
};

// Between the bundles of a placement run, unplaced bundles against every
// place they can take, in the plan as it is and with the placed bundles
// that share a teacher and no pupil with them moved out.
class SchrankenPruefer : public TSetzFortschritt
{
public:
    SchrankenPruefer(TPPlan& aplan, int aalle) : plan(aplan), alle(aalle) {}

    void Schritt() override
    {
        if (++schritt % alle != 0)
            return;
        int n = 0;
        for (TPPVerbund* v : plan.nichtgesetzte())
            if (n++ < 4)
                pruefe(*v);
    }

    void pruefe(TPPVerbund& v)
    {
        const qint64 schranke = v.PlatzSchranke();
        auto miss = [&](qint64 w) {
            ++zaehler.plaetze;
            if (w > schranke)
                ++zaehler.zuHoch;
            EXPECT_LE(w, schranke);
        };
        FuerPlaetze(v, miss);
        std::vector<std::pair<TPPVerbund*, TSetzungsPos>> weg;
        for (TPPVerbund* b : plan.verbindungenliste)
            if (b != &v && b->IstGesetzt() && b->Entfernbar() && TeilenLehrer(v, *b) && !TeilenSchueler(v, *b))
                weg.push_back({b, b->aktpos});
        for (const auto& [b, pos] : weg)
            b->RaeumePosition();
        FuerPlaetze(v, [&](qint64 w) {
            ++zaehler.ohneAndere;
            miss(w);
        });
        for (const auto& [b, pos] : weg)
            b->BelegePosition(pos);
    }

    TPPlan& plan;
    int alle;
    int schritt = 0;
    Zaehler zaehler;
};

Zaehler Pruefe(const TPlanParameter& p, int alle, const PlanAnpassung& anpassen)
{
    auto zaehler = [](const SchrankenPruefer& pruefer) { return pruefer.zaehler; };
    return SetzeGeprueft<SchrankenPruefer>(p, anpassen, zaehler, alle);
}

} // namespace

// The bound of all places of an unplaced bundle holds for every place it
// can take, also once bundles sharing its teachers are moved out, with the
// standard and with other weights.
TEST(PlatzSchranke, NoPlaceIsWorthMoreWhateverTheOtherBundles)
{
    for (std::uint64_t seed : {11u, 12u}) {
        SCOPED_TRACE(seed);
        for (const PlanAnpassung& anpassen : GewichtsAnpassungen()) {
            const Zaehler typisch = Pruefe(TypischerPlan(seed), 20, anpassen);
            EXPECT_GT(typisch.ohneAndere, 1000);
            const Zaehler voll = Pruefe(VollerPlan(seed, 2), 10, anpassen);
            EXPECT_GT(voll.ohneAndere, 50);
            EXPECT_EQ(typisch.zuHoch + voll.zuHoch, 0);
        }
    }
}

// Outside a placement run there is no bound; a placed bundle has none.
TEST(PlatzSchranke, OnlyForUnplacedBundlesInARun)
{
    PlanBau b(1, 2, 1);
    TPPVerbund* v = b.einzel(b.pruefung("1", b.gruppe("G", "A", "B", "C")));
    EXPECT_EQ(v->PlatzSchranke(), std::numeric_limits<qint64>::max());
    v->Setze(Pos(1, 1, 1, Perm1));
    EXPECT_THROW(v->PlatzSchranke(), EPPlanFehler);
}
