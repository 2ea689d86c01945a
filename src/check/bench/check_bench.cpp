// The collective check on the example year group cloned to 88, 176, 250 and
// 352 pupils at the time points 11, 16 and 21 (and 11 with valence
// optimisation): wall time, the time inside the rule engine and its ratio
// to the wall time, the time waiting for the server, SQL statements per
// pupil and statements prepared; the
// recalculation of the Fachhochschulreife of every pupil (three half-year
// pairs each, read and written). Needs the test server (ORVIK_DB_*).
#include "check/fhrdatacomposer.h"
#include "check/fhrdm.h"
#include "checkdm_fixture.h"
#include "data/dm.h"
#include "data/dmcontext.h"
#include "platform/dataset/sqldataset.h"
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
        tools->beispielJahrgang();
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
    bool zugelassen = false;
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
    const bool valenzen = state.range(2) != 0;
    if (state.range(1) > zpZulassung && !j->zugelassen) {
        // after the admission only the admitted pupils are checked: admit them first
        ctx.zeitpunkt = zpZulassung;
        TCheckDM zulassung(ctx);
        zulassung.OpenJahrgang();
        zulassung.SammelSchuelerCheck(CheckStaendeSet{csPositiv, csNegativ, csUnbekannt}, false);
        j->zugelassen = true;
    }
    ctx.zeitpunkt = int(state.range(1));
    TCheckDM dm(ctx);
    dm.OpenJahrgang();
    long long statements = 0, vorbereitet = 0, regelNs = 0, sqlNs = 0, gesamtNs = 0;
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
        sqlNs += dm.SqlNanosekunden();
        pupils = dm.Daten().schueler.anzahl();
    }
    const double n = double(state.iterations());
    state.counters["pupils"] = pupils;
    state.counters["stmts_per_pupil"] = pupils > 0 ? double(statements) / n / pupils : 0.0;
    state.counters["prepared"] = double(vorbereitet) / n;
    state.counters["rule_ms"] = double(regelNs) / n / 1e6;
    state.counters["sql_ms"] = double(sqlNs) / n / 1e6;
    state.counters["rule_share"] = gesamtNs > 0 ? double(regelNs) / double(gesamtNs) : 0.0;
    state.counters["wall_per_rule"] = regelNs > 0 ? double(gesamtNs) / double(regelNs) : 0.0;
    setRuleSettings(nullptr);
}

// One 2016 pupil of the example (12001) whose courses outside the exam
// subjects get a second valence, checked alone with valence optimisation at
// time point 11 (every number of counted courses, as the program does).
void BM_EinSchuelerValenzen(benchmark::State& state)
{
    GrosserJahrgang* j = jahrgang(88);
    if (!j->bereit) {
        state.SkipWithError("no test server");
        return;
    }
    // the pupil's courses of the qualification phase outside its exam subjects
    // and the second subject each gets: four over the four half-years (16
    // half-year courses), two more over the first two (20)
    static const struct {
        const char* kurs;
        const char* fach;
        int halbjahre;
    } zweite[] = {{"la1", "FR", 4}, {"po3", "RE", 4}, {"wn1", "IF", 4}, {"sp2", "KU", 4}, {"ku2", "FR", 2}, {"if1", "RE", 2}};
    const int kurse = int(state.range(0));
    QSqlQuery q(j->ctx.db);
    q.exec(QStringLiteral("DELETE FROM valenzen WHERE SortKey LIKE 'bench%'"));
    int halbjahre = 0;
    for (const auto& z : zweite) {
        if (halbjahre >= kurse)
            break;
        q.prepare(QStringLiteral("INSERT INTO valenzen (KursID, Fach, Anfang, Ende, SortKey, Verwend1, Verwend2, "
                                 "Verwend3, Verwend4) SELECT ID, ?, 1, 4, 'bench', ?, ?, ?, ? FROM kurse WHERE Kuerzel = ?"));
        q.addBindValue(QString::fromLatin1(z.fach));
        for (int i = 0; i < 4; ++i)
            q.addBindValue(int(vwPolyvalent));
        q.addBindValue(QString::fromLatin1(z.kurs));
        if (!q.exec() || q.numRowsAffected() != 1) {
            state.SkipWithError("second valence not stored");
            return;
        }
        halbjahre += z.halbjahre;
    }
    TFixedRuleSettings regeln;
    regeln.Jahrgang = 1612;
    regeln.Heute = QDate(2018, 9, 1);
    setRuleSettings(&regeln);
    j->ctx.zeitpunkt = zpSem1;
    TCheckDM dm(j->ctx);
    dm.OpenJahrgang();
    long long regelNs = 0;
    for (auto _ : state) {
        dm.ZaehlerZuruecksetzen();
        dm.EinSchuelerCheck(QStringLiteral("12001"), true, 0);
        regelNs += dm.RegelNanosekunden();
    }
    state.counters["halfyear_courses"] = halbjahre;
    state.counters["rule_ms"] = double(regelNs) / double(state.iterations()) / 1e6;
    setRuleSettings(nullptr);
    q.exec(QStringLiteral("DELETE FROM valenzen WHERE SortKey LIKE 'bench%'"));
}

// The year-group module's questions answered silently.
class BenchDMContext : public TDMContext {
public:
    explicit BenchDMContext(QSqlDatabase db) : m_db(std::move(db)) {}
    QSqlDatabase connectionJahrgangDB() override { return m_db; }
    int AktJahrgang() override { return 1612; }
    int AktZeitpunkt() override { return zpSem4; }
    bool istJahrgang2019Ab2018() override { return false; }
    bool IsSchuelerInFilter(const QString&) override { return true; }
    void EinSchuelerCheck(const QString&) override {}
    bool FrageNeuerDatensatz() override { return false; }
    int FrageSchuelerLoeschen() override { return 0; }
    bool Frage(const QString&) override { return false; }
    void Information(const QString&) override {}
    void SchuelerToAblage(const QString&) override {}

private:
    QSqlDatabase m_db;
};

// The Fachhochschulreife of every pupil recalculated in one unit of work.
void BM_FHRNeuberechnung(benchmark::State& state)
{
    GrosserJahrgang* j = jahrgang(int(state.range(0)));
    if (!j->bereit) {
        state.SkipWithError("no test server");
        return;
    }
    TFixedRuleSettings regeln;
    regeln.Jahrgang = 1612;
    setRuleSettings(&regeln);
    BenchDMContext ctx(j->ctx.db);
    TDM dm(ctx);
    dm.OpenTables();
    TFHRDM fhr(dm, [] { return QSqlDatabase(); });
    fhr.OpenJahrgang();
    const int pupils = dm.SchuelerTable()->recordCount();
    long long ns = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        BerechneFHRFuerAlleSchueler(fhr);
        ns += t.nsecsElapsed();
    }
    state.counters["pupils"] = pupils;
    state.counters["ms_per_pupil"] = pupils > 0 ? double(ns) / double(state.iterations()) / pupils / 1e6 : 0.0;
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

BENCHMARK(BM_EinSchuelerValenzen)
    ->ArgName("courses")
    ->Arg(16)
    ->Arg(20)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

BENCHMARK(BM_FHRNeuberechnung)
    ->ArgName("pupils")
    ->Arg(88)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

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
