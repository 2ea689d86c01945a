// The collective check on the example year group cloned to 88, 176, 250 and
// 352 pupils at the time points 11, 16 and 21 (and 11 with valence
// optimisation): wall time, the time inside the rule engine and its ratio
// to the wall time, SQL statements per pupil and statements prepared. Needs
// the test server (ORVIK_DB_*).
#include "checkdm_fixture.h"
#include "jahrgangklon.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <benchmark/benchmark.h>

#include <map>

using namespace orvik;
using namespace orvik::testing;

namespace {

// one installation with the example year group grown to the pupils asked
struct GrosserJahrgang {
    explicit GrosserJahrgang(int anzahl)
    {
        tools = std::make_unique<ToolsFixture>();
        if (!tools->server.isConfigured())
            return;
        tools->tools->createNewTestDatenJahrgang(1612);
        tools->tools->useDatabase(tools->names.jahrgangDBName(1612));
        tools->tools->updateSchema(SchemaTrack::Jahrgang);
        ctx.db = Jahrgang1612Verbindung(*tools, tools->names.stem() + QStringLiteral("_bench"));
        DbConnection::open(ctx.db);
        fehler = klonen(ctx.db, anzahl);
        bereit = fehler.isEmpty();
    }
    ~GrosserJahrgang()
    {
        ctx.db = QSqlDatabase();
        tools.reset();
    }
    std::unique_ptr<ToolsFixture> tools;
    RecordingCheckContext ctx;
    bool bereit = false;
    QString fehler;
};

std::map<int, std::unique_ptr<GrosserJahrgang>> g_jahrgaenge;

GrosserJahrgang* jahrgang(int anzahl)
{
    auto& j = g_jahrgaenge[anzahl];
    if (!j) {
        g_jahrgaenge.clear(); // one installation at a time
        auto neu = std::make_unique<GrosserJahrgang>(anzahl);
        if (!neu->fehler.isEmpty())
            std::fprintf(stderr, "cloning failed: %s\n", qUtf8Printable(neu->fehler));
        return (g_jahrgaenge[anzahl] = std::move(neu)).get();
    }
    return j.get();
}

void BM_SammelSchuelerCheck(benchmark::State& state)
{
    GrosserJahrgang* j = jahrgang(int(state.range(0)));
    if (!j->bereit) {
        state.SkipWithError("no test server");
        return;
    }
    TFixedRuleSettings regeln;
    regeln.Jahrgang = 1612;
    regeln.Heute = QDate(2018, 9, 1);
    setRuleSettings(&regeln);
    RecordingCheckContext& ctx = j->ctx;
    ctx.zeitpunkt = int(state.range(1));
    const bool valenzen = state.range(2) != 0;
    TCheckDM dm(ctx);
    dm.OpenJahrgang();
    long long statements = 0, vorbereitet = 0, regelNs = 0, gesamtNs = 0;
    int pupils = 0;
    for (auto _ : state) {
        dm.ZaehlerZuruecksetzen();
        QElapsedTimer t;
        t.start();
        dm.SammelSchuelerCheck(CheckStaendeSet{csPositiv, csNegativ, csUnbekannt}, valenzen);
        gesamtNs += t.nsecsElapsed();
        statements += dm.AnzahlStatements();
        vorbereitet += dm.AnzahlVorbereitungen();
        regelNs += dm.RegelNanosekunden();
        pupils = dm.Daten().schueler.anzahl();
    }
    const double n = double(state.iterations());
    state.counters["pupils"] = pupils;
    state.counters["stmts_per_pupil"] = pupils > 0 ? double(statements) / n / pupils : 0.0;
    state.counters["prepared"] = double(vorbereitet) / n;
    state.counters["rule_ms"] = double(regelNs) / n / 1e6;
    state.counters["rule_share"] = gesamtNs > 0 ? double(regelNs) / double(gesamtNs) : 0.0;
    state.counters["wall_per_rule"] = regelNs > 0 ? double(gesamtNs) / double(regelNs) : 0.0;
    setRuleSettings(nullptr);
}

} // namespace

// pupils: the size of the cloned year group; growth is linear when the time
// per pupil stays the same from 88 to 352
BENCHMARK(BM_SammelSchuelerCheck)
    ->ArgNames({"pupils", "zp", "valenzen"})
    ->ArgsProduct({{88, 176, 250, 352}, {zpSem1, zpZulassung, zpAbgeschlossen}, {0}})
    ->Args({250, zpSem1, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    configureSilentLogging();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_jahrgaenge.clear();
    return 0;
}
