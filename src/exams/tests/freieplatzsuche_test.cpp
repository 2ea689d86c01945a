#include "exams/fehlerliste.h"
#include "exams/freieplatzsuche.h"
#include "exams/kandidatwertung.h"
#include "exams/pplan.h"
#include "exams/setzfortschritt.h"
#include "exams/testing/plangenerator.h"
#include "planlauf.h"
#include "planbau.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

using namespace orvik;

namespace {

// A pupil or teacher of v's exam at its i-th time under perm is busy at (t, z+i).
bool PersonBeschaeftigt(const TPPVerbund& v, TPermutation perm, int t, int z)
{
    for (int i = 1; i <= v.Mehrfach(); ++i) {
        const TPPPruefung* e = v.PruefungUnterPerm(i, perm);
        if (e->schueler->IstBeschaeftigt(t, z + i - 1))
            return true;
        if (e->pgr)
            for (const TPPLehrer* l : {e->pgr->pruefer, e->pgr->proto, e->pgr->fpl})
                if (l && l->IstBeschaeftigt(t, z + i - 1))
                    return true;
    }
    return false;
}

struct Zaehler {
    int verbunde = 0;
    int ohneFrei = 0;  // first times without a free room and no person busy
    int falsch = 0;
};

// Between the bundles of a placement run, the free places of unplaced
// bundles against every place valued by placing the bundle there: the
// first of the highest value in the order of the search, and the first
// times at which every room collides though no person is busy.
class FreiPruefer : public TSetzFortschritt
{
public:
    FreiPruefer(TPPlan& aplan, int aalle) : plan(aplan), alle(aalle) {}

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
        const auto perms = v.Permutationen();
        std::vector<std::unique_ptr<TKandidatWertung::Aufbau>> aufbauten;
        std::vector<const TKandidatWertung::Aufbau*> zeiger;
        for (TPermutation perm : perms) {
            aufbauten.push_back(std::make_unique<TKandidatWertung::Aufbau>(v, perm));
            zeiger.push_back(aufbauten.back().get());
        }
        const TFreiePlatzSuche frei(v, zeiger);
        ++zaehler.verbunde;

        std::optional<qint64> beste;
        TSetzungsPos bestpos;
        for (std::size_t p = 0; p < perms.size(); ++p)
            for (int t = 1; t <= plan.genutztetage; ++t)
                for (int z = 1; z <= plan.genutztezeiten; ++z) {
                    if (!v.PositionPrinzipiellMoeglich(t, z))
                        continue;
                    bool einer = false;
                    for (int r = 1; r <= plan.genutzteraeume; ++r) {
                        const TSetzungsPos pos = TSetzungsPos::Von(t, z, r, perms[p]);
                        if (v.KollisionAnPos(pos))
                            continue;
                        einer = true;
                        v.BelegePosition(pos);
                        const qint64 w = v.WertungAnAktPos();
                        v.RaeumePosition();
                        if (!beste || w > *beste) {
                            beste = w;
                            bestpos = pos;
                        }
                    }
                    const bool ohne = !einer && !PersonBeschaeftigt(v, perms[p], t, z);

                    if (ohne)
                        ++zaehler.ohneFrei;
                    if (frei.OhneFreienRaum(p, t, z) != ohne)
                        ++zaehler.falsch;
                    EXPECT_EQ(frei.OhneFreienRaum(p, t, z), ohne) << p << ' ' << t << ' ' << z;
                }
        if (frei.Gefunden() != beste.has_value() || (beste && (frei.Wert() != *beste || !(frei.Pos() == bestpos))))
            ++zaehler.falsch;
        ASSERT_EQ(frei.Gefunden(), beste.has_value());
        if (beste) {
            EXPECT_EQ(frei.Wert(), *beste);
            EXPECT_TRUE(frei.Pos() == bestpos) << int(bestpos.t) << ' ' << int(bestpos.z) << ' ' << int(bestpos.r);
        }
    }

    TPPlan& plan;
    int alle;
    int schritt = 0;
    Zaehler zaehler;
};

Zaehler Pruefe(const TPlanParameter& p, int alle, const PlanAnpassung& anpassen)
{
    return SetzeGeprueft<FreiPruefer>(p, anpassen, [](const FreiPruefer& pruefer) { return pruefer.zaehler; }, alle);
}

} // namespace

// The best place without displacement and the times without a free room,
// found before a search tries displacements, are those of placing the
// bundle at every place, with the standard and with other weights.
TEST(FreiePlatzSuche, BestFreePlaceAndTimesWithoutARoomAsByPlacing)
{
    for (std::uint64_t seed : {11u, 12u}) {
        SCOPED_TRACE(seed);
        int ohneFrei = 0;
        for (const PlanAnpassung& anpassen : GewichtsAnpassungen()) {
            const Zaehler typisch = Pruefe(TypischerPlan(seed), 15, anpassen);
            EXPECT_GT(typisch.verbunde, 20);
            const Zaehler voll = Pruefe(VollerPlan(seed, 2), 8, anpassen);
            EXPECT_GT(voll.verbunde, 20);
            EXPECT_EQ(typisch.falsch + voll.falsch, 0);
            ohneFrei += typisch.ohneFrei + voll.ohneFrei;
        }
        // rare: the rooms are mostly full where a person of the bundle examines
        EXPECT_GT(ohneFrei, 0);
    }
}

// Outside a run (no summed preferences): both rooms of the first time
// taken by other groups, the second time free but for a blocked room, the
// highest value in two places of which the first is found.
TEST(FreiePlatzSuche, FullTimeAndBestRoomOfASmallPlan)
{
    PlanBau b(1, 3, 2);
    TPPVerbund* v = b.einzel(b.pruefung("1", b.gruppe("G", "A", "B", "C")));
    TPPVerbund* x = b.einzel(b.pruefung("2", b.gruppe("H", "D", "E", "F")));
    TPPVerbund* y = b.einzel(b.pruefung("3", b.gruppe("K", "X", "Y", "Z")));
    x->Setze(Pos(1, 1, 1, Perm1));
    y->Setze(Pos(1, 1, 2, Perm1));
    b.plan->SetBeguenstigung(1, 2, 1, Gesperrt);
    b.plan->SetBeguenstigung(1, 2, 2, 3);
    b.plan->SetBeguenstigung(1, 3, 2, 3);
    const TKandidatWertung::Aufbau aufbau(*v, Perm1);
    const TKandidatWertung::Aufbau* zeiger[] = {&aufbau};
    const TFreiePlatzSuche frei(*v, zeiger);
    EXPECT_TRUE(frei.OhneFreienRaum(0, 1, 1));
    EXPECT_FALSE(frei.OhneFreienRaum(0, 1, 2));
    EXPECT_FALSE(frei.OhneFreienRaum(0, 1, 3));
    ASSERT_TRUE(frei.Gefunden());
    EXPECT_TRUE(frei.Pos() == Pos(1, 2, 2, Perm1));
    v->Setze(frei.Pos());
    EXPECT_EQ(frei.Wert(), v->WertungAnAktPos());
}
