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
#include "planlauf.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

using namespace orvik;

namespace {

std::vector<quint64> SchuelerStaende(const TPPVerbund& v)
{
    std::vector<quint64> s;
    for (int i = 1; i <= v.Mehrfach(); ++i)
        s.push_back(v.pruefung(i)->schueler->stand);
    return s;
}

struct Platz {
    qint64 wert;
    TSetzungsPos pos;
};

// Every place of v without collision on day t under perm, valued by placing
// v there, by value and then in the order of the search (time, room).
std::vector<Platz> AllePlaetze(TPPVerbund& v, int t, TPermutation perm)
{
    const TPPlan& plan = *v.plan;
    std::vector<Platz> plaetze;
    for (int z = 1; z <= plan.genutztezeiten; ++z) {
        if (!v.PositionPrinzipiellMoeglich(t, z))
            continue;
        for (int r = 1; r <= plan.genutzteraeume; ++r) {
            const TSetzungsPos pos = TSetzungsPos::Von(t, z, r, perm);
            if (v.KollisionAnPos(pos))
                continue;
            v.BelegePosition(pos);
            plaetze.push_back({v.WertungAnAktPos(), pos});
            v.RaeumePosition();
        }
    }
    std::stable_sort(plaetze.begin(), plaetze.end(), [](const Platz& a, const Platz& b) { return a.wert > b.wert; });
    return plaetze;
}

// The first place of s on day t (or any day) without collision, placed for real.
bool SetzeIrgendwo(TPPVerbund& s, int tag)
{
    const TPPlan& plan = *s.plan;
    for (int k = 0; k < plan.genutztetage; ++k) {
        const int t = (tag - 1 + k) % plan.genutztetage + 1;
        for (int z = 1; z <= plan.genutztezeiten; ++z)
            for (int r = 1; r <= plan.genutzteraeume; ++r) {
                const TSetzungsPos pos = TSetzungsPos::Von(t, z, r, s.Permutationen()[0]);
                if (s.PositionPrinzipiellMoeglich(t, z) && !s.KollisionAnPos(pos)) {
                    s.BelegePosition(pos);
                    return true;
                }
            }
    }
    return false;
}

struct Zaehler {
    int nachgefuehrt = 0;  // entries brought up to date
    int plaetze = 0;       // places checked against them
    int falsch = 0;        // entries or places that disagree
};

// Some placed bundles v: v out of the plan, its kept days found; real
// changes (bundles sharing a teacher or a pupil with v and others placed,
// some removed); the kept days brought up to date against every place
// valued by placing v; the changes undone.
void PruefeVerbund(TPPlan& plan, TPPVerbund& v, Zaehler& zaehler)
{
    const QList<TPPVerbund*> alle = AlleVerbindungen(plan);
    const TSetzungsPos alt = v.aktpos;
    v.RaeumePosition();
    const std::vector<quint64> staende = SchuelerStaende(v);
    const auto perms = v.Permutationen();
    std::vector<TVerdraengtSpeicher::Eintrag> eintraege;
    for (TPermutation perm : perms) {
        const TKandidatWertung::Aufbau aufbau(v, perm);
        for (int t = 1; t <= plan.genutztetage; ++t) {
            TVerdraengtSpeicher::Eintrag e;
            TVerdraengtSuche::NeuerEintrag(v, aufbau, t, e);
            eintraege.push_back(e);
        }
    }

    // placed: two sharing a teacher, one a pupil, one neither; removed: one
    // sharing a teacher, one not
    std::vector<TPPVerbund*> gesetzt;
    std::vector<std::pair<TPPVerbund*, TSetzungsPos>> entfernt;
    int lehrer = 0, schueler = 0, keiner = 0, weg = 0, wegKeiner = 0;
    for (TPPVerbund* s : alle) {
        if (s == &v || s->arretiert)
            continue;
        const bool teiltLehrer = TVerdraengtSuche::GeteilteLehrer(v, *s) > 0;
        const bool teiltSchueler = TeilenSchueler(v, *s);
        if (!s->IstGesetzt()) {
            const bool nimm = teiltSchueler ? schueler++ < 1 : teiltLehrer ? lehrer++ < 2 : keiner++ < 1;
            if (nimm && SetzeIrgendwo(*s, alt.t))
                gesetzt.push_back(s);
        } else if (!teiltSchueler && (teiltLehrer ? weg++ < 1 : wegKeiner++ < 1)) {
            entfernt.push_back({s, s->aktpos});
            s->RaeumePosition();
        }
    }
    const bool schuelerAnders = SchuelerStaende(v) != staende;

    std::size_t i = 0;
    std::vector<std::pair<std::size_t, int>> geprueft;  // entry, day
    for (TPermutation perm : perms) {
        const TKandidatWertung::Aufbau aufbau(v, perm);
        for (int t = 1; t <= plan.genutztetage; ++t, ++i) {
            TVerdraengtSpeicher::Eintrag& e = eintraege[i];
            if (schuelerAnders) {
                e.gueltig = false;
                e.alt = true;
            }
            if (TVerdraengtSuche::FuehreTagNach(v, aufbau, t, e))
                geprueft.push_back({i, t});
        }
    }
    // valuing by placing v changes the plan: after every entry is brought up to date
    for (const auto& [k, t] : geprueft) {
        const TVerdraengtSpeicher::Eintrag& e = eintraege[k];
        const TPermutation perm = perms[k / std::size_t(plan.genutztetage)];
        const std::vector<Platz> plaetze = AllePlaetze(v, t, perm);
        ++zaehler.nachgefuehrt;
        bool gleich = e.gueltig && e.bestes.gefunden == !plaetze.empty()
                      && (!e.vollstaendig || std::size_t(e.anzBeste) == plaetze.size())
                      && std::size_t(e.anzBeste) <= plaetze.size();
        if (gleich && e.bestes.gefunden)
            gleich = e.bestes.wert == plaetze[0].wert && e.bestes.pos == plaetze[0].pos;
        for (int j = 0; gleich && j < e.anzBeste; ++j)
            gleich = e.beste[std::size_t(j)].wert == plaetze[std::size_t(j)].wert
                     && e.beste[std::size_t(j)].pos == plaetze[std::size_t(j)].pos;
        EXPECT_TRUE(gleich) << "day " << t << " perm " << int(perm);
        if (!gleich)
            ++zaehler.falsch;
        for (const Platz& q : plaetze) {
            ++zaehler.plaetze;
            const qint64 grenze = e.zeitGrenze[std::size_t(q.pos.z - 1)];
            EXPECT_LE(q.wert, grenze) << "day " << t << " time " << int(q.pos.z) << " room " << int(q.pos.r);
            if (q.wert > grenze)
                ++zaehler.falsch;
        }
    }

    for (TPPVerbund* s : gesetzt)
        s->RaeumePosition();
    for (const auto& [s, pos] : entfernt)
        s->BelegePosition(pos);
    v.BelegePosition(alt);
}

// Between the bundles of a placement run (its change lists and summed
// preferences at hand), every alle-th step, some placed bundles.
class NachfuehrungsPruefer : public TSetzFortschritt
{
public:
    NachfuehrungsPruefer(TPPlan& aplan, int aalle) : plan(aplan), alle(aalle) {}

    void Schritt() override
    {
        if (++schritt % alle != 0)
            return;
        std::vector<TPPVerbund*> gesetzte;
        for (TPPVerbund* v : AlleVerbindungen(plan))
            if (v->IstGesetzt() && !v->arretiert)
                gesetzte.push_back(v);
        for (std::size_t k = 0; k < std::min<std::size_t>(3, gesetzte.size()); ++k)
            PruefeVerbund(plan, *gesetzte[(k * 7 + std::size_t(schritt)) % gesetzte.size()], zaehler);
    }

    TPPlan& plan;
    int alle;
    int schritt = 0;
    Zaehler zaehler;
};

Zaehler PruefeNachfuehrung(const TPlanParameter& p, int alle, const PlanAnpassung& anpassen)
{
    auto zaehler = [](const NachfuehrungsPruefer& pruefer) { return pruefer.zaehler; };
    return SetzeGeprueft<NachfuehrungsPruefer>(p, anpassen, zaehler, alle);
}

} // namespace

// A displaced bundle's kept days brought up to date after changes that
// share its teachers or pupils equal a fresh search: the same best places
// in the same order, and no place worth more than its first time's bound.
TEST(Nachfuehrung, KeptDaysAfterChangesEqualAFreshSearch)
{
    for (std::uint64_t seed : {11u, 12u}) {
        SCOPED_TRACE(seed);
        for (const PlanAnpassung& anpassen : GewichtsAnpassungen()) {
            const Zaehler typisch = PruefeNachfuehrung(TypischerPlan(seed), 10, anpassen);
            EXPECT_GT(typisch.nachgefuehrt, 100);
            const Zaehler voll = PruefeNachfuehrung(VollerPlan(seed, 2), 5, anpassen);
            EXPECT_GT(voll.nachgefuehrt, 10);
            EXPECT_EQ(typisch.falsch + voll.falsch, 0);
        }
    }
}
