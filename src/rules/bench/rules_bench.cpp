// Checks generated complete pupils of regulation 2002 (about 40 courses with
// themes and polyvalent courses) end to end and reports pupils per second
// and the slowest pupil.
#include "../tests/testschueler.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <random>

using namespace orvik;

namespace {

void pruefe(TSchuelerVOGO2002& s, bool valenzen)
{
    try {
        s.PruefePFachUndKurswahlenKonsistenz();
        s.CalcAbi(true, true, valenzen);
    } catch (const Exception&) {
        // a failed check is a result too
    }
}

void Vogo2002Schueler(benchmark::State& state)
{
    const bool valenzen = state.range(0) != 0;
    const bool vieleSprachen = state.range(1) != 0;
    std::mt19937 rng(2002);
    double langsamste = 0.0;
    std::int64_t schueler = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto s = test::zufallsSchueler2002(rng, vieleSprachen);
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        pruefe(*s, valenzen);
        const std::chrono::duration<double, std::milli> dauer = std::chrono::steady_clock::now() - start;
        langsamste = std::max(langsamste, dauer.count());
        ++schueler;
        benchmark::DoNotOptimize(s->erg.gesamtpunkte);
    }
    state.counters["pupils_per_s"] = benchmark::Counter(static_cast<double>(schueler), benchmark::Counter::kIsRate);
    state.counters["slowest_ms"] = langsamste;
}

} // namespace

// valence_search: with the search over every valence combination;
// many_languages: four languages and sport, 2^16 language subsets in block I
BENCHMARK(Vogo2002Schueler)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->ArgNames({"valence_search", "many_languages"})
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
