// The Fachhochschulreife selection search on seeded pupils: nodes and time
// per pupil for the pruned search and the literal walk, by the number of
// candidate single-weight courses in a pair of half-years.
#include "rules/fhrcalculator.h"
#include "../tests/fhrliteral.h"

#include <benchmark/benchmark.h>

#include <random>

using namespace orvik;

namespace {

// m candidate single-weight courses in half-years 1 and 2 besides German,
// mathematics and P1/P2, with seeded marks and types.
void schueler(TFHRKursListe& l, int m, std::mt19937& rng)
{
    std::uniform_int_distribution<int> note(3, 15);
    const FachKategorien weitere[] = {fkEnglisch, fkPhysik, fkGeschichte, fkKunst, fkPolitik, fkBiologie,
                                      fkFranzoesisch, fkChemie, fkErdkunde, fkMusik, fkSport, fkInformatik};
    int id = 1;
    // Ids are given in order of creation, starting at 1, and the list takes ownership of the
    // course. Each call draws one mark, so changing the number or order of calls changes the marks
    // of all later courses.
    const auto add = [&](FachKategorien kat, PKennungen kennung, KursTypen typ, int sem, const char* feld) {
        auto k = std::make_unique<TFHRKurs>();
        k->Kategorie = kat;
        k->Kennung = kennung;
        k->Typ = typ;
        k->Sem = sem;
        k->Id = id++;
        k->Leistung = note(rng);
        k->Aufgabenfeld = QString::fromLatin1(feld);
        l.Add(std::move(k));
    };
    // Eight fixed courses per pupil, four in each half-year, come on top of the m candidates.
    for (int sem = 1; sem <= 2; ++sem) {
        add(fkEnglisch, pkP1, ktENiv, sem, "A");
        add(fkBiologie, pkP2, ktENiv, sem, "C");
        add(fkDeutsch, pkOhne, ktGNiv3, sem, "A");
        add(fkMathematik, pkOhne, ktGNiv3, sem, "C");
    }
    // Candidates come in pairs: i / 2 picks the subject and i % 2 the half-year, so i = 4 and i =
    // 5 are history in half-years 1 and 2. The first pair is P3 and the second P4. For i = 5, 5 %
    // 3 == 2 gives ktGNiv2 and 5 / 2 % 3 == 2 gives field "B". The twelve subjects last for 24
    // candidates before they repeat.
    for (int i = 0; i < m; ++i) {
        const PKennungen kennung = i < 2 ? pkP3 : (i < 4 ? pkP4 : pkOhne);
        add(weitere[std::size_t(i / 2) % std::size(weitere)], kennung, i % 3 == 2 ? ktGNiv2 : ktGNiv3, 1 + i % 2,
            i / 2 % 3 == 2 ? "B" : "A");
    }
}

template <bool Literal>
void BM_FHRSuche(benchmark::State& state)
{
    const int m = int(state.range(0));
    // The fixed seed gives both variants the same pupils for the same m, so their node counts and
    // times can be compared. The pupils are built before the timed loop.
    std::mt19937 rng(4711);
    std::vector<std::unique_ptr<TFHRKursListe>> pupils;
    for (int i = 0; i < 8; ++i) {
        pupils.push_back(std::make_unique<TFHRKursListe>());
        schueler(*pupils.back(), m, rng);
    }
    std::int64_t knoten = 0;
    std::int64_t n = 0;
    for (auto _ : state) {
        for (const auto& l : pupils) {
            if constexpr (Literal) {
                orvik::testing::FHRLiteral s(*l, false);
                s.Semester = {1, 2};
                s.Execute();
                knoten += s.Knoten;
            } else {
                // A new calculator per pupil keeps results and node count apart; its construction
                // is part of the measured time.
                TFHRCalculator s(*l);
                s.Semester = {1, 2};
                s.Execute(true);
                knoten += s.Knoten();
            }
            ++n;
        }
    }
    state.counters["nodes_per_pupil"] = double(knoten) / double(n);
    // kIsRate divides by the elapsed seconds and kInvert turns the quotient over, which leaves
    // milliseconds per pupil. For 800 pupils in 2 s: 0.8 / 2 = 0.4, inverted 2.5 ms.
    state.counters["ms_per_pupil"] =
        benchmark::Counter(double(n) / 1000.0, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Measures a full recalculation per pupil: a single calculator runs through the three pairs of
// adjacent half-years, and its best result is read once after the last. The time per pupil
// therefore covers three searches.
void BM_FHRNeuberechnung(benchmark::State& state)
{
    std::mt19937 rng(815);
    std::vector<std::unique_ptr<TFHRKursListe>> pupils;
    for (int i = 0; i < 64; ++i) {
        pupils.push_back(std::make_unique<TFHRKursListe>());
        orvik::testing::SeededFHRSchueler(*pupils.back(), rng, 12);
    }
    std::int64_t n = 0;
    for (auto _ : state) {
        for (const auto& l : pupils) {
            TFHRCalculator s(*l);
            for (SemesterSet paar : {SemesterSet{1, 2}, SemesterSet{2, 3}, SemesterSet{3, 4}}) {
                s.Semester = paar;
                s.Execute(true);
            }
            // Using the result keeps the compiler from dropping the calculation as unused.
            benchmark::DoNotOptimize(s.BestesErgebnis.GesamtLeistung());
            ++n;
        }
    }
    state.counters["ms_per_pupil"] =
        benchmark::Counter(double(n) / 1000.0, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

} // namespace

// The pruned search runs for 10 to 24 candidates and the literal walk only up to 20, so 22 and 24
// have no literal counterpart.
BENCHMARK(BM_FHRSuche<false>)->Name("BM_FHRSuche/gekuerzt")->DenseRange(10, 24, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FHRSuche<true>)->Name("BM_FHRSuche/literal")->DenseRange(10, 20, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FHRNeuberechnung)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
