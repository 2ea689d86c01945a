// The year-group data module on a year group of 250 pupils with 40 course
// choices each: opening the module, posting a pupil change with its rules,
// locating, moving and filtering. Needs the test server (ORVIK_DB_*).
#include "grosserjahrgang.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

using namespace orvik;
using namespace orvik::testing;

namespace {

// Stands in for the shared helper so that each benchmark here gets the same instance; null means
// the benchmark has already been marked as skipped and the caller only has to return.
GrosserJahrgang* jahrgang(benchmark::State& state) { return GrosserJahrgangFuer(state); }

// Runs body on a module opened on the shared year group.
template <class Body>
void mitModul(benchmark::State& state, Body body)
{
    GrosserJahrgang* j = jahrgang(state);
    if (!j)
        return;
    // The module lives for one call, but the context belongs to the year group shared by the whole
    // process. What a body changes in it outlasts the module and has to be put back by that body.
    TDM dm(j->ctx);
    dm.OpenTables();
    body(*j, dm);
}

void BM_ModulOeffnen(benchmark::State& state)
{
    GrosserJahrgang* j = jahrgang(state);
    if (!j)
        return;
    TDM dm(j->ctx);
    for (auto _ : state) {
        dm.OpenTables();
        // Closing is kept out of the time, yet it has to happen in each pass so that the next
        // OpenTables starts from closed tables again.
        state.PauseTiming();
        dm.CloseTables();
        state.ResumeTiming();
    }
    state.counters["Schueler"] = j->schueler;
    state.counters["Kurswahlen"] = j->wahlen;
}
BENCHMARK(BM_ModulOeffnen)->Unit(benchmark::kMillisecond);

void BM_SchuelerAenderungSpeichern(benchmark::State& state)
{
    mitModul(state, [&](GrosserJahrgang& j, TDM& dm) {
        Dataset* s = dm.SchuelerTable();
        int i = 0;
        for (auto _ : state) {
            // The untimed part moves to a pupil and sets the mark again, so that the timed post
            // finds a set mark to reset.
            state.PauseTiming();
            // Stays within the copied pupils: i = 0 gives 12101, i = 199 gives 12300 and i = 200
            // starts over at 12101.
            dm.GotoSchueler(QString::number(12101 + (i % 200)));
            s->edit();
            s->setValue(QStringLiteral("Ueberprueft"), true);
            s->post();
            state.ResumeTiming();
            s->edit();
            s->setValue(QStringLiteral("Tutor"), (++i % 2) ? QStringLiteral("ABR") : QStringLiteral("BEC")); // resets at this time point
            s->post(); // writes the row and runs the direct check
        }
        // kAvgIterations divides the total by the number of iterations. The list is emptied
        // afterwards because the library may call the function again on the same context, and old
        // entries would then be counted twice.
        state.counters["Direktpruefungen"] = benchmark::Counter(double(j.ctx.checks.size()), benchmark::Counter::kAvgIterations);
        j.ctx.checks.clear();
    });
}
BENCHMARK(BM_SchuelerAenderungSpeichern)->Unit(benchmark::kMicrosecond);

void BM_SchuelerPositionieren(benchmark::State& state)
{
    mitModul(state, [&](GrosserJahrgang&, TDM& dm) {
        int i = 0;
        for (auto _ : state) {
            dm.GotoSchueler(QString::number(12101 + (i++ % 200)));
            // Asking for the count after each move puts any work that call needs into the measured
            // time; DoNotOptimize keeps the otherwise unused result from being dropped.
            benchmark::DoNotOptimize(dm.SLDTable()->recordCount());
        }
    });
}
BENCHMARK(BM_SchuelerPositionieren)->Unit(benchmark::kMicrosecond);

void BM_AlleSchuelerDurchlaufen(benchmark::State& state)
{
    mitModul(state, [&](GrosserJahrgang&, TDM& dm) {
        Dataset* s = dm.SchuelerTable();
        for (auto _ : state) {
            int n = 0;
            for (s->first(); !s->eof(); s->next())
                n += dm.SLDTable()->recordCount();
            benchmark::DoNotOptimize(n);
        }
    });
}
BENCHMARK(BM_AlleSchuelerDurchlaufen)->Unit(benchmark::kMillisecond);

void BM_FilterWechseln(benchmark::State& state)
{
    mitModul(state, [&](GrosserJahrgang& j, TDM& dm) {
        j.ctx.filter.clear();
        // Takes the odd n from 1 to 205, so the filter names 103 pupils, 12101, 12103 and so on up
        // to 12305.
        for (int n = 1; n <= 206; n += 2)
            j.ctx.filter << QString::number(12100 + n);
        j.ctx.filterGesetzt = true;
        for (auto _ : state) {
            // Each pass ends with the filter active again, so the count read after the loop is
            // that of the filtered table.
            dm.DeactivateSchuelerFilter();
            dm.ReactivateSchuelerFilter();
        }
        state.counters["ImFilter"] = dm.SchuelerTable()->recordCount();
        j.ctx.filterGesetzt = false;
    });
}
BENCHMARK(BM_FilterWechseln)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    // Qt's SQL drivers are plugins and need an application object, which the main function
    // supplied by the benchmark library would not create.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
