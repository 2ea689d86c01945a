// Checks generated complete pupils end to end and reports pupils per second
// and the slowest pupil: regulation 2002 (about 40 courses with themes and
// polyvalent courses), regulations 2005, 2007, 2008 and 2012 (about 40
// courses with polyvalent courses) and regulation 2016 with 32 and 36
// counted courses.
#include "../tests/testschueler.h"
#include "../tests/testschueler2005.h"
#include "../tests/valenzschueler.h"

#include "rules/schuelervogo2016.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <random>
#include <type_traits>

using namespace orvik;

namespace {

void pruefe(TCheckSchueler& s, bool valenzen)
{
    try {
        s.PruefePFachUndKurswahlenKonsistenz();
        s.CalcAbi(true, true, valenzen);
    } catch (const Exception&) {
        // a failed check is a result too
    }
}

// times the check of pupils from erzeuge(rng) and reports pupils per second and the slowest pupil
template <typename Erzeuge>
void MesseSchueler(benchmark::State& state, unsigned seed, Erzeuge erzeuge)
{
    const bool valenzen = state.range(0) != 0;
    std::mt19937 rng(seed);
    double langsamste = 0.0;
    std::int64_t schueler = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto s = erzeuge(rng);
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

void Vogo2002Schueler(benchmark::State& state)
{
    const bool vieleSprachen = state.range(1) != 0;
    MesseSchueler(state, 2002, [vieleSprachen](std::mt19937& rng) { return test::zufallsSchueler2002(rng, vieleSprachen); });
}

template <typename T>
void VogoSchueler(benchmark::State& state, int kurseEinzubringen = 0)
{
    MesseSchueler(state, 2005, [kurseEinzubringen](std::mt19937& rng) {
        auto s = test::zufallsSchueler<T>(rng, !std::is_same_v<T, TSchuelerVOGO2005>);
        if (kurseEinzubringen > 0)
            s->setKurseEinzubringen(kurseEinzubringen);
        return s;
    });
}

void Vogo2005Schueler(benchmark::State& state)
{
    VogoSchueler<TSchuelerVOGO2005>(state);
}

void Vogo2007Schueler(benchmark::State& state)
{
    VogoSchueler<TSchuelerVOGO2007>(state);
}

void Vogo2008Schueler(benchmark::State& state)
{
    VogoSchueler<TSchuelerVOGO2008>(state);
}

void Vogo2012Schueler(benchmark::State& state)
{
    VogoSchueler<TSchuelerVOGO2012>(state);
}

void Vogo2016Schueler(benchmark::State& state)
{
    VogoSchueler<TSchuelerVOGO2016>(state, static_cast<int>(state.range(1)));
}

// One 2016 pupil whose `courses` half-year courses have a second valence,
// checked with the valence search: random marks, or every mark 15 (the best
// attempt reaches the bound at once); full: every combination tried;
// outside: the second valences lie on courses outside the exam subjects
// (most combinations fail the obligations).
void Vogo2016Valenzen(benchmark::State& state)
{
    const int kurse = static_cast<int>(state.range(0));
    const bool spitze = state.range(1) != 0;
    const bool voll = state.range(2) != 0;
    const bool aussen = state.range(3) != 0;
    int versuche = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::mt19937 rng(2016);
        auto s = aussen ? test::aussenValenzSchueler<TSchuelerVOGO2016>(rng, kurse)
                        : test::valenzSchueler<TSchuelerVOGO2016>(rng, kurse);
        if (spitze)
            for (TCheckKurs* k : s->AlleKurse())
                k->vnote = 15;
        s->ValenzenAlleKombinationen = voll;
        state.ResumeTiming();
        pruefe(*s, true);
        versuche = s->ValenzVersuche;
    }
    state.counters["combinations"] = versuche;
}

} // namespace

// courses: with a second valence; top_marks: every mark 15; full: the
// literal enumeration; outside: second valences outside the exam subjects
BENCHMARK(Vogo2016Valenzen)
    ->ArgNames({"courses", "top_marks", "full", "outside"})
    ->Args({12, 0, 1, 0})
    ->Args({12, 0, 0, 0})
    ->Args({16, 0, 0, 0})
    ->Args({20, 0, 0, 0})
    ->Args({12, 1, 1, 0})
    ->Args({12, 1, 0, 0})
    ->Args({16, 1, 0, 0})
    ->Args({20, 1, 0, 0})
    ->Args({12, 0, 1, 1})
    ->Args({12, 0, 0, 1})
    ->Args({16, 0, 0, 1})
    ->Args({20, 0, 0, 1})
    ->Args({16, 1, 0, 1})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// valence_search: with the search over every valence combination;
// many_languages: four languages and sport, 2^16 language subsets in block I
BENCHMARK(Vogo2002Schueler)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->ArgNames({"valence_search", "many_languages"})
    ->Unit(benchmark::kMillisecond);

// valence_search: with the search over every valence combination
BENCHMARK(Vogo2005Schueler)->ArgsProduct({{0, 1}})->ArgNames({"valence_search"})->Unit(benchmark::kMillisecond);
BENCHMARK(Vogo2007Schueler)->ArgsProduct({{0, 1}})->ArgNames({"valence_search"})->Unit(benchmark::kMillisecond);
BENCHMARK(Vogo2008Schueler)->ArgsProduct({{0, 1}})->ArgNames({"valence_search"})->Unit(benchmark::kMillisecond);
BENCHMARK(Vogo2012Schueler)->ArgsProduct({{0, 1}})->ArgNames({"valence_search"})->Unit(benchmark::kMillisecond);
// counted: the number of courses counted in block I
BENCHMARK(Vogo2016Schueler)
    ->ArgsProduct({{0, 1}, {32, 36}})
    ->ArgNames({"valence_search", "counted"})
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
