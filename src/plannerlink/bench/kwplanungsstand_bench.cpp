// Saving and loading a planning state of the example year group grown to
// 250 pupils: milliseconds and statements of each.
#include "grosserjahrgang.h"
#include "plannerlink/kwplanungsstand.h"

namespace orvik::testing {
namespace {

QString prefix(GrosserJahrgang& j)
{
    // Staende() strips this prefix from the names it lists, and Laden() and Loeschen() refuse a
    // database whose name lacks it.
    return j.tools->names.jahrgangDBName(1612) + QStringLiteral("_kw_");
}

void BM_PlanungsstandSpeichern(benchmark::State& state)
{
    GrosserJahrgang* j = jahrgang(state);
    if (!j)
        return;
    const QString script = tMySQLDBToolsSevrano::GetSevranoCreateStatement();
    int anweisungen = 0;
    for (auto _ : state) {
        // A new object in each pass puts opening its own connection into the measured time.
        TKWPlanungsstand stand(j->ctx.db.connectionName(), prefix(*j));
        // From the second pass on the state already exists, so Speichern() also has to move the
        // old tables aside; the reported count is that of the last pass.
        stand.Speichern(QStringLiteral("bench"), script);
        anweisungen = stand.Anweisungen();
    }
    state.counters["Anweisungen"] = anweisungen;
}
BENCHMARK(BM_PlanungsstandSpeichern)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_PlanungsstandLaden(benchmark::State& state)
{
    GrosserJahrgang* j = jahrgang(state);
    if (!j)
        return;
    TKWPlanungsstand vorlage(j->ctx.db.connectionName(), prefix(*j));
    // Laden() throws when the state does not exist. Saving it here, before the loop, keeps that
    // cost out of the measurement.
    if (!vorlage.Existiert(vorlage.DatenbankName(QStringLiteral("bench"))))
        vorlage.Speichern(QStringLiteral("bench"), tMySQLDBToolsSevrano::GetSevranoCreateStatement());
    int anweisungen = 0;
    for (auto _ : state) {
        TKWPlanungsstand stand(j->ctx.db.connectionName(), prefix(*j));
        stand.Laden(vorlage.DatenbankName(QStringLiteral("bench")));
        anweisungen = stand.Anweisungen();
    }
    state.counters["Anweisungen"] = anweisungen;
}
BENCHMARK(BM_PlanungsstandLaden)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
} // namespace orvik::testing
