// The planner behind the year-group module on the example year group grown
// to 250 pupils (copies of the first pupil with its choices, courses cleared,
// and its exam subjects): switching the planner on, and writing back after a
// seeded redistribution of the choices. Needs the test server (ORVIK_DB_*).
#include "grosserjahrgang.h"
#include "planner/kw.h"
#include "planner/kwkurs.h"
#include "planner/kwkurswahl.h"
#include "planner/kwschueler.h"

#include <benchmark/benchmark.h>

#include <random>

using namespace orvik;
using namespace orvik::testing;

namespace {

void BM_KursplanerAktivieren(benchmark::State& state)
{
    GrosserJahrgang* j = jahrgang(state);
    if (!j)
        return;
    TDM dm(j->ctx);
    dm.OpenTables();
    int schueler = 0;
    for (auto _ : state) {
        dm.AktiviereKW();
        state.PauseTiming();
        schueler = dm.aktkw->schuelerliste.Count();
        dm.DeaktiviereKW();
        state.ResumeTiming();
    }
    state.counters["Schueler"] = schueler;
}
BENCHMARK(BM_KursplanerAktivieren)->Unit(benchmark::kMillisecond);

// A seeded redistribution: every choice gets a random fitting course (or none).
void BM_RueckschreibenNachVerteilung(benchmark::State& state)
{
    GrosserJahrgang* j = jahrgang(state);
    if (!j)
        return;
    TDM dm(j->ctx);
    dm.OpenTables();
    dm.AktiviereKW();
    std::mt19937 zufall(17);
    double zeilen = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (TKWSchueler* s : dm.aktkw->schuelerliste)
            for (TKWKursWahl* w : s->kurswahlen) {
                w->SetKurs(nullptr);
                std::vector<TKWKurs*> moegl;
                for (TKWKurs* k : dm.aktkw->kursliste)
                    if (k->fach == w->fach && w->KursOKSchnell(k))
                        moegl.push_back(k);
                if (!moegl.empty() && zufall() % 4 != 0)
                    w->SetKurs(moegl[zufall() % moegl.size()]);
            }
        state.ResumeTiming();
        dm.SetSLDKurs(false);
        zeilen = j->ctx.link.geschriebeneZeilen;
    }
    state.counters["Anweisungen"] = zeilen;
    dm.DeaktiviereKW();
}
BENCHMARK(BM_RueckschreibenNachVerteilung)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
