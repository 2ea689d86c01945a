// The statistics return over four seeded year groups of 150 pupils each:
// the export with one grouped query per list and stage against the
// count-by-count reference; counters give the statements and the time spent
// in the four year-group switches. Needs the test server (ORVIK_DB_*).
#include "exchange/tests/qvzstabil_fixture.h"

#include <QElapsedTimer>

#include <benchmark/benchmark.h>

using namespace orvik;
using namespace orvik::testing;

namespace {

class Jahrgaenge : public QvzStabilTest {
public:
    void TestBody() override {}
    bool Aufbauen()
    {
        SetUp();
        if (::testing::Test::HasFatalFailure() || !dm)
            return false;
        const TJahrgangsstufe stufen[] = {jgsEPh, jgsQPh1, jgsQPh2, jgsAbi};
        for (int s = 0; s < 4; ++s)
            makeYearGroup(2019 - s, QvzJahrgang::Zufall(150, 100u + unsigned(s), stufen[s]));
        openYearGroup(2016);
        exportFor(2018, QStringLiteral("warm"))->Execute(); // first opening of each year group
        return !::testing::Test::HasFatalFailure();
    }
    ~Jahrgaenge() override { TearDown(); }
    using QvzStabilTest::exportFor;
};

Jahrgaenge* jahrgaenge(benchmark::State& state)
{
    static Jahrgaenge* j = nullptr;
    static bool ok = false;
    if (!j && TestServer::fromEnvironment().isConfigured()) {
        j = new Jahrgaenge; // lives until the program ends
        ok = j->Aufbauen();
    }
    if (!ok)
        state.SkipWithError("no test server");
    return ok ? j : nullptr;
}

void BM_QvzExport(benchmark::State& state)
{
    Jahrgaenge* j = jahrgaenge(state);
    if (!j)
        return;
    const bool einzeln = state.range(0) != 0;
    int anweisungen = 0;
    double wechselMs = 0;
    double gesamtMs = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        auto e = j->exportFor(2018, einzeln ? QStringLiteral("literal") : QStringLiteral("grouped"));
        e->FRichEdit = nullptr;
        e->einzeln = einzeln;
        e->Execute();
        anweisungen = e->Anweisungen();
        wechselMs += double(e->WechselNs()) / 1e6;
        gesamtMs += double(t.nsecsElapsed()) / 1e6;
    }
    state.counters["Anweisungen"] = anweisungen;
    state.counters["WechselMs"] = benchmark::Counter(wechselMs, benchmark::Counter::kAvgIterations);
    state.counters["LesenMs"] = benchmark::Counter(gesamtMs - wechselMs, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_QvzExport)->Arg(0)->Arg(1)->ArgNames({"einzeln"})->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
