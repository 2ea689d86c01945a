#include "exams/fehlerliste.h"
#include "exams/kandidatwertung.h"
#include "exams/pplan.h"
#include "exams/ppschueler.h"
#include "exams/pppruefung.h"
#include "exams/praeferenzspeicher.h"
#include "exams/setzfortschritt.h"
#include "exams/testing/plangenerator.h"
#include "exams/verdraengtspeicher.h"
#include "exams/verdraengtsuche.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

using namespace orvik;

namespace {

struct Zaehler {
    int aufbauten = 0;  // kept setups compared
    int werte = 0;      // values compared
    int falsch = 0;
};

// A kept setup of v (out of the plan) answers as one made now.
void Vergleiche(TPPlan& plan, const TPPVerbund& v, const TKandidatWertung::Aufbau& kept, Zaehler& zaehler)
{
    const TKandidatWertung::Aufbau frisch(v, kept.Permutation());
    TPraeferenzSpeicher& praeferenzen = TVerdraengtSuche::LaufSpeicher(plan)->praeferenzen;
    ++zaehler.aufbauten;
    auto pruefe = [&](qint64 a, qint64 b, const char* was, int t) {
        ++zaehler.werte;
        EXPECT_EQ(a, b) << was << " day " << t;
        if (a != b)
            ++zaehler.falsch;
    };
    for (int t = 1; t <= plan.genutztetage; ++t) {
        quint32 anfaenge = 0;
        for (int z = 1; z <= plan.genutztezeiten; ++z)
            if (v.PositionPrinzipiellMoeglich(t, z))
                anfaenge |= 1u << (z - 1);
        pruefe(kept.SchuelerTerm(t), frisch.SchuelerTerm(t), "pupils' terms", t);
        pruefe(kept.BeschaeftigteAnfaenge(t), frisch.BeschaeftigteAnfaenge(t), "busy", t);
        const qint64 h = frisch.HoechstePraeferenzen(t, anfaenge, praeferenzen);
        pruefe(kept.TagSchranke(t, h), frisch.TagSchranke(t, h), "bound", t);
        for (int z = 1; z <= plan.genutztezeiten; ++z) {
            if (!((anfaenge >> (z - 1)) & 1u))
                continue;
            TKandidatWertung a(kept, t, z, &praeferenzen, false);
            TKandidatWertung b(frisch, t, z, &praeferenzen, false);
            for (int r = 1; r <= plan.genutzteraeume; ++r) {
                const bool kollision = b.Kollision(r);
                pruefe(a.Kollision(r), kollision, "collision", t);
                if (!kollision)
                    pruefe(a.Wertung(r), b.Wertung(r), "value", t);
            }
        }
    }
}

// Between the bundles of a placement run: the kept setups of every bundle
// whose pupils are as they were when its entries were last checked (the
// next search uses them as they are), v out of the plan as in a search.
class AufbauPruefer : public TSetzFortschritt
{
public:
    AufbauPruefer(TPPlan& aplan, int aalle) : plan(aplan), alle(aalle) {}

    void Schritt() override
    {
        if (++schritt % alle != 0 || !TVerdraengtSuche::LaufSpeicher(plan))
            return;
        std::vector<std::pair<const TPPVerbund*, TVerdraengtSpeicher::ProVerbund*>> gehalten;
        for (auto& [v, pv] : TVerdraengtSuche::LaufSpeicher(plan)->verbunde) {
            std::array<quint64, 3> stand{};
            for (int i = 0; i < v->Mehrfach(); ++i)
                stand[std::size_t(i)] = v->pruefung(i + 1)->schueler->stand;
            if (stand == pv.schuelerStand)
                gehalten.push_back({v, &pv});
        }
        for (const auto& [cv, pv] : gehalten) {
            TPPVerbund& v = const_cast<TPPVerbund&>(*cv);
            const TSetzungsPos alt = v.aktpos;
            const bool gesetzt = v.IstGesetzt();
            if (gesetzt)
                v.RaeumePosition();
            for (const auto& a : pv->aufbauten)
                if (a)
                    Vergleiche(plan, v, *a, zaehler);
            if (gesetzt)
                v.BelegePosition(alt);
        }
    }

    TPPlan& plan;
    int alle;
    int schritt = 0;
    Zaehler zaehler;
};

Zaehler PruefeAufbauten(const TPlanParameter& p, int alle)
{
    TPPlan plan;
    ErzeugePlan(plan, p);
    QList<TPPVerbund*> verbunde = AlleVerbindungen(plan);
    AufbauPruefer pruefer(plan, alle);
    TFehlerListe fehler;
    plan.AutomatischesSetzen(verbunde, &fehler, &pruefer);
    return pruefer.zaehler;
}

} // namespace

// The valuation setups a displaced bundle keeps across searches, while its
// pupils are unchanged, answer as setups made in the plan as it is.
TEST(AufbauSpeicher, KeptSetupsAnswerAsFreshOnes)
{
    for (std::uint64_t seed : {21u, 22u}) {
        SCOPED_TRACE(seed);
        const Zaehler typisch = PruefeAufbauten(TypischerPlan(seed), 7);
        EXPECT_GT(typisch.aufbauten, 100);
        const Zaehler voll = PruefeAufbauten(VollerPlan(seed, 2), 5);
        EXPECT_GT(voll.aufbauten, 20);
        EXPECT_EQ(typisch.falsch + voll.falsch, 0);
    }
}
