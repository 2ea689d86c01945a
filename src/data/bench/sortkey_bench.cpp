// The recomputation of every sort key on the 250-pupil year group: keys
// computed in memory with batched writes of the changed rows against the
// row-by-row posting the rules describe. Needs the test server (ORVIK_DB_*).
#include "grosserjahrgang.h"

#include "data/sortkeyangleichung.h"
#include "../tests/sortkeyliteral.h"

#include <QSqlQuery>

#include <benchmark/benchmark.h>

using namespace orvik;
using namespace orvik::testing;

namespace {

// Moves subjects on the certificate so that most keys change.
void verschieben(const QSqlDatabase& db, int runde)
{
    QSqlQuery q(db);
    q.exec(QStringLiteral("UPDATE faecher SET ZeugnisPos = (ZeugnisPos + %1) % 13").arg(runde % 2 ? 1 : 12));
}

void BM_SortKeysAngleichen(benchmark::State& state)
{
    GrosserJahrgang* j = GrosserJahrgangFuer(state);
    if (!j)
        return;
    int runde = 0;
    int geaendert = 0;
    for (auto _ : state) {
        state.PauseTiming();
        verschieben(j->ctx.db, ++runde);
        state.ResumeTiming();
        TSortKeyAngleichung a(j->ctx.db);
        a.Ausfuehren();
        geaendert = a.Geaendert();
    }
    state.counters["Zeilen"] = geaendert;
}
BENCHMARK(BM_SortKeysAngleichen)->Unit(benchmark::kMillisecond);

void BM_SortKeysZeilenweise(benchmark::State& state)
{
    GrosserJahrgang* j = GrosserJahrgangFuer(state);
    if (!j)
        return;
    int runde = 0;
    for (auto _ : state) {
        state.PauseTiming();
        verschieben(j->ctx.db, ++runde);
        state.ResumeTiming();
        SortKeysZeilenweise(j->ctx.db);
    }
}
BENCHMARK(BM_SortKeysZeilenweise)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace
