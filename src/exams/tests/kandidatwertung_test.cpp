#include "exams/fehlerliste.h"
#include "exams/kandidatwertung.h"
#include "exams/pplan.h"
#include "exams/pppgr.h"
#include "exams/pppruefung.h"
#include "exams/praeferenzspeicher.h"
#include "exams/testing/plangenerator.h"
#include "planlauf.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <limits>
#include <optional>
#include <vector>

using namespace orvik;

namespace {

struct Zaehler {
    int plaetze = 0;
    int fehler = 0;
};

// Every answer of the valuation of one unplaced bundle at (t, z, perm)
// against placing it in each room and valuing it there.
void PruefeStelle(TPPVerbund& v, const TKandidatWertung::Aufbau& aufbau, int t, int z, bool beschaeftigt,
                  TPraeferenzSpeicher* praeferenzen, Zaehler& zaehler)
{
    TPPlan& plan = *v.plan;
    const int gr = plan.genutzteraeume;
    auto pruefe = [&](bool gut) {
        if (!gut)
            ++zaehler.fehler;
        return gut;
    };
    std::vector<quint8> raeume;
    std::vector<qint64> werte;
    for (int r = 1; r <= gr; ++r) {
        const TSetzungsPos pos = TSetzungsPos::Von(t, z, r, aufbau.Permutation());
        const bool kollision = v.KollisionAnPos(pos);
        TKandidatWertung k(aufbau, t, z, praeferenzen, beschaeftigt);
        EXPECT_TRUE(pruefe(k.Kollision(r) == kollision)) << t << ' ' << z << ' ' << r;
        if (kollision)
            continue;
        v.BelegePosition(pos);
        const qint64 wert = v.WertungAnAktPos();
        v.RaeumePosition();
        ++zaehler.plaetze;
        raeume.push_back(quint8(r));
        werte.push_back(wert);
        EXPECT_TRUE(pruefe(k.Wertung(r) == wert)) << t << ' ' << z << ' ' << r << ' ' << int(aufbau.Permutation());
    }
    if (beschaeftigt)
        return;

    TKandidatWertung k(aufbau, t, z, praeferenzen, false);
    EXPECT_TRUE(pruefe(k.AnzahlFrei(gr) == int(raeume.size()))) << t << ' ' << z;
    std::array<quint8, RaumMax> fr{};
    std::array<qint64, RaumMax> fw{};
    const int m = k.FreieRaeume(gr, fr, fw);
    bool gleich = m == int(raeume.size());
    for (int i = 0; gleich && i < m; ++i)
        gleich = fr[std::size_t(i)] == raeume[std::size_t(i)] && fw[std::size_t(i)] == werte[std::size_t(i)];
    EXPECT_TRUE(pruefe(gleich)) << t << ' ' << z;
    if (raeume.empty() || !praeferenzen)
        return;

    qint64 beste = werte[0];
    int besterRaum = raeume[0];
    for (std::size_t i = 1; i < werte.size(); ++i)
        if (werte[i] > beste) {
            beste = werte[i];
            besterRaum = raeume[i];
        }
    EXPECT_TRUE(pruefe(k.Obergrenze() >= beste)) << t << ' ' << z;
    // the best room without a threshold, above one just below it, none above it
    for (const std::optional<qint64> schwelle : {std::optional<qint64>(), std::optional<qint64>(beste - 1),
                                                 std::optional<qint64>(beste)}) {
        TKandidatWertung b(aufbau, t, z, praeferenzen, false);
        bool gefunden = false;
        quint8 raum = 0;
        qint64 wert = 0;
        b.BesterRaum(gr, schwelle, gefunden, raum, wert);
        const bool erwartet = !schwelle || beste > *schwelle;
        EXPECT_TRUE(pruefe(gefunden == erwartet && (!gefunden || (raum == besterRaum && wert == beste))))
            << t << ' ' << z << ' ' << (schwelle ? *schwelle : -1);
    }
}

// The first 1/teiler of a generated plan's bundles placed; then every
// unplaced bundle at every permutation, day, time and room, valued with
// and without the run's summed preferences.
Zaehler PruefeWertungen(const TPlanParameter& p, int teiler, const PlanAnpassung& anpassen)
{
    TPPlan plan;
    ErzeugeAngepasst(plan, p, anpassen);
    QList<TPPVerbund*> alle = AlleVerbindungen(plan);
    TFehlerListe fehler;
    QList<TPPVerbund*> erste = alle.mid(0, alle.size() / teiler);
    plan.AutomatischesSetzen(erste, &fehler);

    Zaehler zaehler;
    TPraeferenzSpeicher praeferenzen;
    const QList<TPPVerbund*> offen = plan.nichtgesetzte();
    for (TPPVerbund* v : offen)
        for (TPermutation perm : v->Permutationen()) {
            const TKandidatWertung::Aufbau aufbau(*v, perm);
            for (int t = 1; t <= plan.genutztetage; ++t) {
                const quint32 beschaeftigt = aufbau.BeschaeftigteAnfaenge(t);
                for (int z = 1; z <= plan.genutztezeiten; ++z) {
                    if (!v->PositionPrinzipiellMoeglich(t, z))
                        continue;
                    const bool b = (beschaeftigt >> (z - 1)) & 1u;
                    PruefeStelle(*v, aufbau, t, z, b, &praeferenzen, zaehler);
                    PruefeStelle(*v, aufbau, t, z, b, nullptr, zaehler);
                }
            }
        }
    return zaehler;
}

// Unplaced bundles get other groups: a teacher twice in one group, and
// bundles whose exams have different groups, sharing some teachers.
void GemischteGruppen(TPPlan& plan)
{
    std::vector<TPPPGR*> gruppen;
    for (int i = 0; i < plan.pgrliste.Count(); ++i)
        gruppen.push_back(plan.pgrliste[i]);
    for (std::size_t i = 0; i < gruppen.size(); i += 3)
        gruppen[i]->proto = gruppen[i]->pruefer;
    std::size_t naechste = 1;
    for (TPPVerbund* v : AlleVerbindungen(plan)) {
        if (v->IstGesetzt() || v->Mehrfach() < 2)
            continue;
        // the middle exam of a triple, the second of a pair
        TPPPruefung* e = v->pruefung(2);
        e->pgr = gruppen[naechste % gruppen.size()];
        naechste += 2;
    }
}

} // namespace

// The valuation from the occupancy answers as placing the bundle: collision,
// value, free rooms, their bound and the best room, with the standard and
// other weights, in typical and congested plans.
TEST(KandidatWertung, AnswersAsThePlacedBundle)
{
    int plaetze = 0;
    for (std::uint64_t seed : {21u, 22u}) {
        SCOPED_TRACE(seed);
        std::vector<PlanAnpassung> anpassungen = {{}, GemischteGruppen};
        for (const LehrerGewichte& g : AndereLehrerGewichte())
            anpassungen.push_back([g](TPPlan& plan) {
                g.setzeIn(plan);
                GemischteGruppen(plan);
            });
        for (std::size_t a = 0; a < anpassungen.size(); ++a) {
            SCOPED_TRACE(a);
            for (const auto& [p, teiler] : {std::pair{TypischerPlan(seed), 2}, std::pair{VollerPlan(seed, 2), 3}}) {
                const Zaehler z = PruefeWertungen(p, teiler, anpassungen[a]);
                EXPECT_EQ(z.fehler, 0);
                plaetze += z.plaetze;
            }
        }
    }
    EXPECT_GT(plaetze, 1000);
}
