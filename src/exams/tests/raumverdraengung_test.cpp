#include "exams/fehlerliste.h"
#include "exams/kandidatwertung.h"
#include "exams/pplan.h"
#include "exams/praeferenzspeicher.h"
#include "exams/raumverdraengung.h"
#include "exams/setzfortschritt.h"
#include "exams/setzungsfolge.h"
#include "exams/suchkontext.h"
#include "exams/testing/plangenerator.h"
#include "exams/verdraengtsuche.h"
#include "planlauf.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

using namespace orvik;

namespace {

// The largest value of a place of v without collision, found by placing v
// at every place of every permutation; nullopt when there is none.
std::optional<qint64> BesterPlatz(TPPVerbund& v)
{
    const TPPlan& plan = *v.plan;
    std::optional<qint64> beste;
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
                    const qint64 w = v.WertungAnAktPos();
                    v.RaeumePosition();
                    beste = beste ? std::max(*beste, w) : w;
                }
            }
    return beste;
}

// Between the bundles of a placement run, single unplaced bundles s at the
// times at which one of their persons is busy: with the bundle of room v
// out, the values found once for all rooms of s against the value of s
// placed in each room, and the bound against every place of the bundle
// with s in that room.
class RaumPruefer : public TSetzFortschritt
{
public:
    RaumPruefer(TPPlan& aplan, int aalle) : plan(aplan), alle(aalle) {}

    void Schritt() override
    {
        if (++schritt % alle != 0)
            return;
        int sucher = 0;
        for (TPPVerbund* s : plan.nichtgesetzte())
            if (s->Mehrfach() == 1 && sucher++ < 2)
                pruefe(*s);
    }

    void pruefe(TPPVerbund& s)
    {
        const TPermutation perm = s.Permutationen()[0];
        const int gr = plan.genutzteraeume;
        for (int t = 1; t <= plan.genutztetage; ++t) {
            const TKandidatWertung::Aufbau aufbau(s, perm);
            const quint32 beschaeftigt = aufbau.BeschaeftigteAnfaenge(t);
            for (int z = 1; z <= plan.genutztezeiten; ++z) {
                if (!s.PositionPrinzipiellMoeglich(t, z) || !((beschaeftigt >> (z - 1)) & 1u))
                    continue;
                quint32 frei = 0;
                for (int r = 1; r <= gr; ++r)
                    if (!plan.VerbundAnPos(t, z, r))
                        frei |= 1u << (r - 1);
                TRaumVerdraengungen gemeinsam(t, z, frei);
                for (int v = 1; v <= gr; ++v) {
                    TPPVerbund* b = plan.VerbundAnPos(t, z, v);
                    if (b && b->Entfernbar() && !TeilenSchueler(s, *b))
                        pruefe(s, aufbau, gemeinsam, *b, t, z, v);
                }
            }
        }
    }

    void pruefe(TPPVerbund& s, const TKandidatWertung::Aufbau& aufbau, TRaumVerdraengungen& gemeinsam,
                TPPVerbund& b, int t, int z, int v)
    {
        const TSetzungsPos alt = b.aktpos;
        b.RaeumePosition();
        auto pos = [&](int r) { return TSetzungsPos::Von(t, z, r, aufbau.Permutation()); };
        int erster = 0;
        for (int r = 1; r <= plan.genutzteraeume && !erster; ++r)
            if (((gemeinsam.Raeume(v) >> (r - 1)) & 1u) && !s.KollisionAnPos(pos(r)))
                erster = r;
        if (erster) {
            TSuchkontext kontext;
            kontext.eigenerAufbau = &aufbau;
            {
                // the kept days of b as a search of it finds them
                s.BelegePosition(pos(erster));
                bool gefunden = false;
                qint64 wert = 0;
                std::unique_ptr<TSetzungsFolge> folge;
                TVerdraengtSuche(b, kontext, s, pos(erster)).Suche(std::nullopt, gefunden, wert, folge);
                s.RaeumePosition();
            }
            TVerdraengtSuche verdraengt(b, kontext, s, pos(erster));
            TPraeferenzSpeicher praeferenzen;
            gemeinsam.Finde(v, aufbau, &praeferenzen, verdraengt);
            for (int r = 1; r <= plan.genutzteraeume; ++r) {
                if (!((gemeinsam.Raeume(v) >> (r - 1)) & 1u) || s.KollisionAnPos(pos(r)))
                    continue;
                s.BelegePosition(pos(r));
                ++geprueft;
                if (r != v)
                    ++andererRaum;
                if (s.WertungAnAktPos() != gemeinsam.Eigen(v, r))
                    ++falscherWert;
                EXPECT_EQ(s.WertungAnAktPos(), gemeinsam.Eigen(v, r)) << t << ' ' << z << ' ' << r << ' ' << v;
                const std::optional<qint64> beste = BesterPlatz(b);
                if (beste && *beste > gemeinsam.Schranke(v))
                    ++zuHoch;
                if (beste) {
                    EXPECT_LE(*beste, gemeinsam.Schranke(v)) << t << ' ' << z << ' ' << r << ' ' << v;
                }
                s.RaeumePosition();
            }
        }
        b.BelegePosition(alt);
    }

    TPPlan& plan;
    int alle;
    int schritt = 0;
    int geprueft = 0;     // rooms of a searcher checked
    int andererRaum = 0;  // of them not the displaced bundle's own
    int falscherWert = 0;
    int zuHoch = 0;
};

struct Ergebnis {
    int geprueft = 0, andererRaum = 0, falsch = 0;
};

Ergebnis Pruefe(const TPlanParameter& p, int alle, const PlanAnpassung& anpassen)
{
    auto ergebnis = [](const RaumPruefer& r) { return Ergebnis{r.geprueft, r.andererRaum, r.falscherWert + r.zuHoch}; };
    return SetzeGeprueft<RaumPruefer>(p, anpassen, ergebnis, alle);
}

} // namespace

// What a single searcher finds once for the bundle of room v and uses for
// every room it tries holds in each of them, with the standard and with
// other weights.
TEST(RaumVerdraengung, ValuesAndBoundFoundOnceHoldInEveryRoom)
{
    for (std::uint64_t seed : {11u, 12u}) {
        SCOPED_TRACE(seed);
        for (const PlanAnpassung& anpassen : GewichtsAnpassungen()) {
            const Ergebnis typisch = Pruefe(TypischerPlan(seed), 25, anpassen);
            EXPECT_GT(typisch.andererRaum, 100);
            const Ergebnis voll = Pruefe(VollerPlan(seed, 2), 10, anpassen);
            EXPECT_GT(voll.geprueft, 0);
            EXPECT_EQ(typisch.falsch + voll.falsch, 0);
        }
    }
}
