#include "exams/fehlerliste.h"
#include "exams/kandidatwertung.h"
#include "exams/pplan.h"
#include "exams/praeferenzspeicher.h"
#include "exams/testing/plangenerator.h"
#include "planlauf.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using namespace orvik;

namespace {

// The first 1/teiler of a generated plan's bundles placed; then for every
// unplaced bundle, permutation and day the bound of the day's places is no
// less than the value of any place without collision, found by placing the
// bundle there. Returns the number of places valued.
int PruefeSchranken(const TPlanParameter& p, int teiler, const PlanAnpassung& anpassen)
{
    TPPlan plan;
    ErzeugeAngepasst(plan, p, anpassen);
    QList<TPPVerbund*> alle = AlleVerbindungen(plan);
    QList<TPPVerbund*> erste = alle.mid(0, alle.size() / teiler);
    TFehlerListe fehler;
    plan.AutomatischesSetzen(erste, &fehler);

    int bewertet = 0;
    const QList<TPPVerbund*> offen = plan.nichtgesetzte();
    for (TPPVerbund* v : offen) {
        for (TPermutation perm : v->Permutationen()) {
            const TKandidatWertung::Aufbau aufbau(*v, perm);
            TPraeferenzSpeicher praeferenzen;
            for (int t = 1; t <= plan.genutztetage; ++t) {
                quint32 anfaenge = 0;
                for (int z = 1; z <= plan.genutztezeiten; ++z)
                    if (v->PositionPrinzipiellMoeglich(t, z))
                        anfaenge |= 1u << (z - 1);
                const qint64 hoechste = aufbau.HoechstePraeferenzen(t, anfaenge, praeferenzen);
                const bool keinRaum = hoechste == TPraeferenzSpeicher::KeinRaum;
                const qint64 schranke = keinRaum ? 0 : aufbau.TagSchranke(t, hoechste);
                for (int z = 1; z <= plan.genutztezeiten; ++z) {
                    if (!((anfaenge >> (z - 1)) & 1u))
                        continue;
                    for (int r = 1; r <= plan.genutzteraeume; ++r) {
                        const TSetzungsPos pos = TSetzungsPos::Von(t, z, r, perm);
                        if (v->KollisionAnPos(pos))
                            continue;
                        EXPECT_FALSE(keinRaum) << t << ' ' << z << ' ' << r;
                        v->BelegePosition(pos);
                        const qint64 wert = v->WertungAnAktPos();
                        v->RaeumePosition();
                        ++bewertet;
                        EXPECT_LE(wert, schranke) << t << ' ' << z << ' ' << r << ' ' << int(perm);
                    }
                }
            }
        }
    }
    // the trials leave the same bundles unplaced (in another order)
    QList<TPPVerbund*> danach = plan.nichtgesetzte();
    QList<TPPVerbund*> vorher = offen;
    std::sort(danach.begin(), danach.end());
    std::sort(vorher.begin(), vorher.end());
    EXPECT_EQ(danach, vorher);
    return bewertet;
}

} // namespace

// The bound by which the search skips a displaced bundle's days holds for
// every free place, with the standard and with other weights.
TEST(Schranke, NoFreePlaceIsWorthMoreThanItsDaysBound)
{
    for (std::uint64_t seed : {11u, 12u}) {
        SCOPED_TRACE(seed);
        EXPECT_GT(PruefeSchranken(TypischerPlan(seed), 2, {}), 0);
        for (const LehrerGewichte& g : AndereLehrerGewichte()) {
            SCOPED_TRACE(g.raumWechsel);
            auto anpassen = [g](TPPlan& plan) { g.setzeIn(plan); };
            EXPECT_GT(PruefeSchranken(TypischerPlan(seed), 2, anpassen), 0);
            EXPECT_GT(PruefeSchranken(VollerPlan(seed, 2), 3, anpassen), 0);
        }
    }
}
