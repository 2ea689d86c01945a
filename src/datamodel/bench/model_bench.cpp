// Reading the pupils of a seeded KolViS database (1,500 pupils and 3,000
// guardians with addresses, contacts and links): by id one by one as the
// direct import does, without prefetching, and as one task over the list
// of all pupils, whose readers load their unread siblings with IN lists.
// Reports statements, ms and statements_per_pupil. Needs the test server
// (ORVIK_DB_*).
#include "kolvisfixture.h"
#include "kolvisgenerator.h"
#include "modeldump.h"

#include "datamodel/persistencemanager.h"
#include "datamodel/schuelerliste.h"
#include "datamodel/visquery.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include <memory>

using namespace orvik;

namespace {

constexpr int kSchueler = 1500;
constexpr int kVerantwortliche = 3000;

class Datenbank : public test::KolvisFixture {
public:
    // No test runner drives this fixture, so the constructor calls SetUp itself and the destructor
    // TearDown. An empty result from the seeding counts as success; otherwise bereit stays false
    // and the benchmarks skip.
    Datenbank()
    {
        SetUp();
        bereit = scratch && scratch->db().isOpen() && test::SeedKolvisPopulation(scratch->db(), kSchueler, kVerantwortliche, 1612).isEmpty();
    }
    ~Datenbank() override { TearDown(); }
    void TestBody() override {}
    bool bereit = false;
    // Each benchmark leaves its tree dump here so that the two ways of reading can be compared.
    QString naivDump;
    QString prefetchDump;
};

std::unique_ptr<Datenbank> g_datenbank;

// Created on first use and then shared, so the seeding runs once and both benchmarks read the same
// data.
Datenbank& datenbank()
{
    if (!g_datenbank)
        g_datenbank = std::make_unique<Datenbank>();
    return *g_datenbank;
}

QString items(const TtiObjectList& l)
{
    QString out;
    for (int i = 0; i < l.Count(); ++i)
        out += test::DumpTree(*l.GetItem(i)) + QLatin1Char('\n');
    return out;
}

void melde(benchmark::State& state, qint64 statements, qint64 ms, int pupils)
{
    state.counters["statements"] = double(statements);
    state.counters["ms"] = double(ms);
    // An empty list reports 0 instead of dividing by zero.
    state.counters["statements_per_pupil"] = pupils ? double(statements) / pupils : 0.0;
}

void BM_EinzelnNachId(benchmark::State& state)
{
    Datenbank& d = datenbank();
    if (!d.bereit) {
        state.SkipWithError("no test server");
        return;
    }
    for (auto _ : state) {
        TAlleSchuelerListe liste;
        // Only the keys are loaded before the clock starts, so the measurement covers the reading
        // of the pupils themselves.
        liste.ReadPK();
        // The setting belongs to the shared manager and outlasts this function. It is switched on
        // again below, as the list benchmark would otherwise run without prefetching.
        TPersistenceManager::Instance().SetPrefetch(false);
        QElapsedTimer t;
        t.start();
        // The counter keeps running across reads, so the cost is the difference between two
        // readings.
        const qint64 vor = TVisQuery::StatementCount();
        for (int i = 0; i < liste.Count(); ++i)
            liste.GetItems(i)->Read();
        const qint64 n = TVisQuery::StatementCount() - vor;
        const qint64 ms = t.elapsed();
        TPersistenceManager::Instance().SetPrefetch(true);
        melde(state, n, ms, liste.Count());
        // Dumped after count and time have been taken, so the dump does not enter the figures.
        d.naivDump = items(liste);
    }
}

void BM_ListeMitVorabLesen(benchmark::State& state)
{
    Datenbank& d = datenbank();
    if (!d.bereit) {
        state.SkipWithError("no test server");
        return;
    }
    for (auto _ : state) {
        TAlleSchuelerListe liste;
        liste.ReadPK();
        QElapsedTimer t;
        t.start();
        const qint64 vor = TVisQuery::StatementCount();
        liste.Read();
        const qint64 n = TVisQuery::StatementCount() - vor;
        melde(state, n, t.elapsed(), liste.Count());
        d.prefetchDump = items(liste);
    }
    // The first dump is empty when a filter ran only this benchmark; then there is nothing to
    // compare. Otherwise differing trees turn the result into an error, since the speed of a wrong
    // read means nothing.
    if (!d.naivDump.isEmpty() && d.naivDump != d.prefetchDump)
        state.SkipWithError("the trees of both reads differ");
}

// The order of registration matters: the read by id runs first and supplies the dump that the
// second benchmark compares with. One iteration each, as a single pass already reads the whole
// population.
BENCHMARK(BM_EinzelnNachId)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListeMitVorabLesen)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Qt needs an application object for loading its SQL driver plugins.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Released here while the application object still exists; left to static destruction, the
    // database would be closed after it is gone.
    g_datenbank.reset();
    return 0;
}
