// Automatic placement on generated plans: the program's placement against
// the step-by-step reference, time and number of valuations per plan.
//
//   exams_bench                                  all cases
//   exams_bench --benchmark_filter=Schnell       the program's placement only
//
// The reference on the largest grid takes hours; it runs only with
// ORVIK_EXAMS_REFERENZ_GROSS=1 in the environment.

#include "exams/fehlerliste.h"
#include "exams/pplan.h"
#include "exams/testing/plangenerator.h"
#include "exams/testing/referenzsetzen.h"

#include <benchmark/benchmark.h>

#include <memory>

using namespace orvik;

namespace {

enum Fall { Typisch, Groesster, Voll };

TPlanParameter Parameter(Fall fall, int tiefe)
{
    switch (fall) {
    case Typisch: return TypischerPlan(11);
    case Groesster: return GroessterPlan(31);
    // Only this case uses the depth passed in; the other two keep the depth of their own plan,
    // which is why the label prints p.tiefe.
    case Voll: return VollerPlan(21, tiefe);
    }
    // Reached only by a number outside the enumeration, which the cast from a benchmark argument
    // would let through.
    return TypischerPlan(11);
}

// Each iteration builds a new plan with the clock stopped, because placing changes the plan and a
// second run would start from a finished one. Only the call of AutomatischesSetzen is timed.
template <bool referenz>
void Setzen(benchmark::State& state)
{
    const TPlanParameter p = Parameter(Fall(state.range(0)), int(state.range(1)));
    // Overwritten in each iteration, so the counters show the last run and not a sum.
    quint64 wertungen = 0;
    int gesetzt = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto plan = std::make_unique<TPPlan>();
        ErzeugePlan(*plan, p);
        QList<TPPVerbund*> liste = AlleVerbindungen(*plan);
        TFehlerListe fehler;
        TReferenzSetzen ref(*plan);
        // Building the plan may already have counted valuations, so only the difference belongs to
        // the placement. The reference keeps a count of its own, which is added later.
        const quint64 vorher = plan->AnzahlWertungen();
        state.ResumeTiming();

        if (referenz)
            ref.AutomatischesSetzen(liste, &fehler);
        else
            plan->AutomatischesSetzen(liste, &fehler);

        state.PauseTiming();
        wertungen = plan->AnzahlWertungen() - vorher + ref.AnzahlWertungen();
        gesetzt = 0;
        for (const TPPVerbund* v : plan->verbindungenliste)
            gesetzt += v->IstGesetzt() ? 1 : 0;
        // Freed while the clock is stopped, so that tearing down a large plan does not count as
        // placement time.
        plan.reset();
        state.ResumeTiming();
    }
    state.counters["Wertungen"] = double(wertungen);
    state.counters["Verbindungen"] = p.verbindungen;
    state.counters["gesetzt"] = gesetzt;
    state.SetLabel(QStringLiteral("%1x%2x%3 Tiefe %4")
                       .arg(p.tage).arg(p.zeiten).arg(p.raeume).arg(p.tiefe)
                       .toStdString());
}

void Faelle(benchmark::internal::Benchmark* b, bool groesster)
{
    b->ArgNames({"Fall", "Tiefe"});
    b->Args({Typisch, 2});
    // With the largest grid there are five cases, without it four.
    if (groesster)
        b->Args({Groesster, 2});
    for (int tiefe = 1; tiefe <= 3; ++tiefe)
        b->Args({Voll, tiefe});
    b->Unit(benchmark::kMillisecond);
}

bool ReferenzGross()
{
    // An unset or non-numeric variable reads as 0 and leaves the large case out.
    return qEnvironmentVariableIntValue("ORVIK_EXAMS_REFERENZ_GROSS") == 1;
}

} // namespace

BENCHMARK_TEMPLATE(Setzen, false)->Name("Schnell")->Apply([](auto* b) { Faelle(b, true); });
// The cases are registered before main runs, so the environment variable must be set when the
// program starts. One iteration is fixed because the library would otherwise repeat short cases
// until its minimum time is reached.
BENCHMARK_TEMPLATE(Setzen, true)
    ->Name("Referenz")
    ->Apply([](auto* b) { Faelle(b, ReferenzGross()); })
    ->Iterations(1);

BENCHMARK_MAIN();
