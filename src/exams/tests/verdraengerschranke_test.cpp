#include "exams/fehlerliste.h"
#include "exams/pplan.h"
#include "exams/praeferenzspeicher.h"
#include "exams/setzfortschritt.h"
#include "exams/testing/plangenerator.h"
#include "exams/verdraengtspeicher.h"
#include "exams/verdraengtsuche.h"
#include "planlauf.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using namespace orvik;

namespace {

// The value of every place of v without collision on day t under perm,
// found by placing v there: fn(z, r, value).
void FuerPlaetze(TPPVerbund& v, int t, TPermutation perm, const std::function<void(int, int, qint64)>& fn)
{
    const TPPlan& plan = *v.plan;
    for (int z = 1; z <= plan.genutztezeiten; ++z) {
        if (!v.PositionPrinzipiellMoeglich(t, z))
            continue;
        for (int r = 1; r <= plan.genutzteraeume; ++r) {
            const TSetzungsPos pos = TSetzungsPos::Von(t, z, r, perm);
            if (v.KollisionAnPos(pos))
                continue;
            v.BelegePosition(pos);
            const qint64 wert = v.WertungAnAktPos();
            v.RaeumePosition();
            fn(z, r, wert);
        }
    }
}

struct Zaehler {
    int geprueft = 0;    // places valued against a bound
    int geteilt = 0;     // of them with a searcher sharing a teacher
    int zuHoch = 0;      // places worth more than their bound
};

// The first 1/teiler of a generated plan's bundles placed; then for unplaced bundles v, their
// permutations and days, the best value per first time (v out of the
// plan) and, for searchers s of one permutation without a pupil of v at
// every first time in the first and last room, the bound with s placed
// against the value of every place of v then.
Zaehler PruefeVerdraengerSchranken(const TPlanParameter& p, int teiler, const PlanAnpassung& anpassen,
                                   int anzahlVerbunde)
{
    TPPlan plan;
    ErzeugeAngepasst(plan, p, anpassen);
    QList<TPPVerbund*> alle = AlleVerbindungen(plan);
    QList<TPPVerbund*> erste = alle.mid(0, alle.size() / teiler);
    TFehlerListe fehler;
    plan.AutomatischesSetzen(erste, &fehler);

    Zaehler zaehler;
    const qint64 zuwachs = TVerdraengtSuche::LehrerZuwachs(plan);
    const QList<TPPVerbund*> offen = plan.nichtgesetzte();
    for (int iv = 0; iv < std::min<int>(anzahlVerbunde, int(offen.size())); ++iv) {
        TPPVerbund& v = *offen[iv];
        // searchers: the first two with a shared teacher, the first with none
        std::vector<TPPVerbund*> sucher;
        int mitLehrer = 0, ohneLehrer = 0;
        for (TPPVerbund* s : offen) {
            if (s == &v || TeilenSchueler(v, *s))
                continue;
            const bool teilt = TVerdraengtSuche::GeteilteLehrer(v, *s) > 0;
            if (teilt ? mitLehrer++ < 2 : ohneLehrer++ < 1)
                sucher.push_back(s);
        }
        for (TPermutation perm : v.Permutationen())
            for (int t = 1; t <= plan.genutztetage; ++t) {
                TVerdraengtSpeicher::Eintrag e;
                e.zeitGrenze.fill(TPraeferenzSpeicher::KeinRaum);
                FuerPlaetze(v, t, perm, [&](int z, int, qint64 w) {
                    qint64& g = e.zeitGrenze[std::size_t(z - 1)];
                    g = std::max(g, w);
                });
                for (TPPVerbund* s : sucher) {
                    const TPermutation sperm = s->Permutationen()[0];
                    const int geteilt = TVerdraengtSuche::GeteilteLehrer(v, *s);
                    const quint32 stellen = TVerdraengtSuche::GeteilteStellen(v, *s, perm);
                    for (int z = 1; z <= plan.genutztezeiten; ++z)
                        for (int r : {1, int(plan.genutzteraeume)}) {
                            const TSetzungsPos pos = TSetzungsPos::Von(t, z, r, sperm);
                            if (!s->PositionPrinzipiellMoeglich(t, z) || s->KollisionAnPos(pos))
                                continue;
                            s->BelegePosition(pos);
                            const qint64 schranke = TVerdraengtSuche::MitVerdraenger(
                                e, v.Mehrfach(), pos, s->Mehrfach(), stellen, TVerdraengtSuche::NahBereich(v, *s, pos),
                                geteilt, plan, zuwachs);
                            FuerPlaetze(v, t, perm, [&](int vz, int vr, qint64 w) {
                                ++zaehler.geprueft;
                                if (geteilt > 0)
                                    ++zaehler.geteilt;
                                if (w > schranke)
                                    ++zaehler.zuHoch;
                                EXPECT_LE(w, schranke) << "searcher " << z << ' ' << r << " place " << vz << ' ' << vr;
                            });
                            s->RaeumePosition();
                        }
                }
            }
    }
    return zaehler;
}

} // namespace

namespace {

// Between the bundles of a placement run (its summed preferences at hand,
// so the search skips what cannot make the kept list), the kept day of
// some unplaced bundles against every place valued by placing the bundle:
// the best place is the first of the highest value in the order of the
// search, and no place is worth more than its first time's bound.
class TagBestePruefer : public TSetzFortschritt
{
public:
    TagBestePruefer(TPPlan& aplan, int aalle) : plan(aplan), alle(aalle) {}

    void Schritt() override
    {
        if (++schritt % alle != 0)
            return;
        const QList<TPPVerbund*> offen = plan.nichtgesetzte();
        for (int iv = 0; iv < std::min<int>(3, int(offen.size())); ++iv) {
            TPPVerbund& v = *offen[iv];
            for (TPermutation perm : v.Permutationen()) {
                const TKandidatWertung::Aufbau aufbau(v, perm);
                for (int t = 1; t <= plan.genutztetage; ++t) {
                    TVerdraengtSpeicher::Eintrag e;
                    TVerdraengtSuche::TagBeste(v, aufbau, t, e);
                    bool gefunden = false;
                    qint64 beste = 0;
                    TSetzungsPos bestpos;
                    FuerPlaetze(v, t, perm, [&](int z, int r, qint64 w) {
                        ++geprueft;
                        if (w > e.zeitGrenze[std::size_t(z - 1)])
                            ++zuHoch;
                        EXPECT_LE(w, e.zeitGrenze[std::size_t(z - 1)]) << t << ' ' << z << ' ' << r;
                        if (!gefunden || w > beste) {
                            gefunden = true;
                            beste = w;
                            bestpos = TSetzungsPos::Von(t, z, r, perm);
                        }
                    });
                    EXPECT_EQ(e.bestes.gefunden, gefunden) << t;
                    if (gefunden && e.bestes.gefunden) {
                        EXPECT_EQ(e.bestes.wert, beste) << t;
                        EXPECT_TRUE(e.bestes.pos == bestpos) << t;
                    }
                }
            }
        }
    }

    TPPlan& plan;
    int alle;
    int schritt = 0;
    int geprueft = 0;
    int zuHoch = 0;
};

} // namespace

// A kept day's best place and its bounds per first time, found with the
// run's summed preferences, hold for every place.
TEST(VerdraengerSchranke, KeptDayBoundsHoldForEveryPlace)
{
    for (std::uint64_t seed : {11u, 12u}) {
        SCOPED_TRACE(seed);
        for (const PlanAnpassung& anpassen : GewichtsAnpassungen()) {
            TPPlan plan;
            ErzeugePlan(plan, TypischerPlan(seed));
            if (anpassen)
                anpassen(plan);
            QList<TPPVerbund*> alle = AlleVerbindungen(plan);
            TagBestePruefer pruefer(plan, 15);
            TFehlerListe fehler;
            plan.AutomatischesSetzen(alle, &fehler, &pruefer);
            EXPECT_GT(pruefer.geprueft, 1000);
            EXPECT_EQ(pruefer.zuHoch, 0);
        }
    }
}

// The bound of a displaced bundle's places on its searcher's day, from its
// best value per first time without the searcher, holds for every place
// once the searcher is placed, with the standard and with other weights.
TEST(VerdraengerSchranke, NoPlaceIsWorthMoreThanTheBoundWithTheSearcher)
{
    for (std::uint64_t seed : {11u, 12u}) {
        SCOPED_TRACE(seed);
        for (const PlanAnpassung& anpassen : GewichtsAnpassungen()) {
            const Zaehler typisch = PruefeVerdraengerSchranken(TypischerPlan(seed), 2, anpassen, 40);
            EXPECT_GT(typisch.geteilt, 1000);
            const Zaehler voll = PruefeVerdraengerSchranken(VollerPlan(seed, 2), 4, anpassen, 40);
            EXPECT_GT(voll.geprueft, 0);
            EXPECT_EQ(typisch.zuHoch + voll.zuHoch, 0);
        }
    }
}
