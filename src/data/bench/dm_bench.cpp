// The year-group data module on a year group of 250 pupils with 40 course
// choices each: opening the module, posting a pupil change with its rules,
// locating, moving and filtering. Needs the test server (ORVIK_DB_*).
#include "../tests/dm_fixture.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

using namespace orvik;
using namespace orvik::testing;

namespace {

// The example year group grown to 250 pupils with 40 choices each.
struct GrosserJahrgang {
    GrosserJahrgang()
    {
        tools = std::make_unique<ToolsFixture>();
        if (!tools->server.isConfigured())
            return;
        tools->tools->createNewTestDatenJahrgang(1612);
        tools->tools->useDatabase(tools->names.jahrgangDBName(1612));
        tools->tools->updateSchema(SchemaTrack::Jahrgang);
        const DbServer s = rootDbServer(tools->server);
        ctx.db = DbConnection::add(tools->names.stem() + QStringLiteral("_bench"), s, tools->names.jahrgangDBName(1612));
        DbConnection::open(ctx.db);
        QSqlQuery q(ctx.db);
        const QStringList sql = {
            QStringLiteral("DELETE FROM sld"),
            // 206 more pupils, copies of the first with numbers 12101..12306.
            QStringLiteral("CREATE TEMPORARY TABLE zahlen (n INT)"),
            QStringLiteral("INSERT INTO zahlen WITH RECURSIVE r(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM r WHERE n < 206) SELECT n FROM r"),
            QStringLiteral("CREATE TEMPORARY TABLE vorlage AS SELECT * FROM schueler WHERE SchuelerNr = '12001'"),
            QStringLiteral("INSERT INTO schueler SELECT * FROM vorlage LIMIT 0"),
        };
        for (const QString& st : sql)
            q.exec(st);
        q.exec(QStringLiteral("SELECT n FROM zahlen"));
        QList<int> zahlen;
        while (q.next())
            zahlen << q.value(0).toInt();
        for (int n : zahlen) {
            const QString nr = QString::number(12100 + n);
            q.exec(QStringLiteral("UPDATE vorlage SET SchuelerNr = '%1', Nachname = 'Muster%2'").arg(nr).arg(n, 3, 10, QLatin1Char('0')));
            q.exec(QStringLiteral("INSERT INTO schueler SELECT * FROM vorlage"));
            q.exec(QStringLiteral("INSERT INTO pkurse (SchuelerNr, Kennung, KursTyp) SELECT '%1', Kennung, KursTyp FROM pkurse WHERE SchuelerNr = '12001'").arg(nr));
            q.exec(QStringLiteral("INSERT INTO wahlinfo (SchuelerNr) VALUES ('%1')").arg(nr));
        }
        // 40 choices per pupil.
        q.exec(QStringLiteral("INSERT INTO sld (SchuelerNr, Fach, Typ, Von, Bis, Elfer, SortKey) "
                              "SELECT s.SchuelerNr, f.Kuerzel, 5, 1, 4, 0, f.Kuerzel FROM schueler s "
                              "CROSS JOIN (SELECT Kuerzel FROM faecher LIMIT 38) f"));
        q.exec(QStringLiteral("INSERT INTO sld (SchuelerNr, Fach, Typ, Von, Bis, Elfer, SortKey) "
                              "SELECT s.SchuelerNr, f.Kuerzel, 6, 1, 2, 1, f.Kuerzel FROM schueler s "
                              "CROSS JOIN (SELECT Kuerzel FROM faecher LIMIT 2) f"));
        q.exec(QStringLiteral("SELECT COUNT(*), (SELECT COUNT(*) FROM sld) FROM schueler"));
        if (q.next()) {
            schueler = q.value(0).toInt();
            wahlen = q.value(1).toInt();
        }
        ctx.zeitpunkt = zpKurse;
        ok = true;
    }
    ~GrosserJahrgang()
    {
        const QString name = ctx.db.connectionName();
        ctx.db.close();
        ctx.db = QSqlDatabase();
        QSqlDatabase::removeDatabase(name);
    }
    std::unique_ptr<ToolsFixture> tools;
    RecordingDMContext ctx;
    bool ok = false;
    int schueler = 0;
    int wahlen = 0;
};

// The shared year group, made on first use; null, with the benchmark
// skipped, without a test server.
GrosserJahrgang* jahrgang(benchmark::State& state)
{
    static GrosserJahrgang j;
    if (!j.ok) {
        state.SkipWithError("no test server");
        return nullptr;
    }
    return &j;
}

// Runs body on a module opened on the shared year group.
template <class Body>
void mitModul(benchmark::State& state, Body body)
{
    GrosserJahrgang* j = jahrgang(state);
    if (!j)
        return;
    TDM dm(j->ctx);
    dm.OpenTables();
    body(*j, dm);
}

void BM_ModulOeffnen(benchmark::State& state)
{
    GrosserJahrgang* j = jahrgang(state);
    if (!j)
        return;
    TDM dm(j->ctx);
    for (auto _ : state) {
        dm.OpenTables();
        state.PauseTiming();
        dm.CloseTables();
        state.ResumeTiming();
    }
    state.counters["Schueler"] = j->schueler;
    state.counters["Kurswahlen"] = j->wahlen;
}
BENCHMARK(BM_ModulOeffnen)->Unit(benchmark::kMillisecond);

void BM_SchuelerAenderungSpeichern(benchmark::State& state)
{
    mitModul(state, [&](GrosserJahrgang& j, TDM& dm) {
        Dataset* s = dm.SchuelerTable();
        int i = 0;
        for (auto _ : state) {
            state.PauseTiming();
            dm.GotoSchueler(QString::number(12101 + (i % 200)));
            s->edit();
            s->setValue(QStringLiteral("Ueberprueft"), true);
            s->post();
            state.ResumeTiming();
            s->edit();
            s->setValue(QStringLiteral("Tutor"), (++i % 2) ? QStringLiteral("ABR") : QStringLiteral("BEC")); // resets at this time point
            s->post(); // writes the row and runs the direct check
        }
        state.counters["Direktpruefungen"] = benchmark::Counter(double(j.ctx.checks.size()), benchmark::Counter::kAvgIterations);
        j.ctx.checks.clear();
    });
}
BENCHMARK(BM_SchuelerAenderungSpeichern)->Unit(benchmark::kMicrosecond);

void BM_SchuelerPositionieren(benchmark::State& state)
{
    mitModul(state, [&](GrosserJahrgang&, TDM& dm) {
        int i = 0;
        for (auto _ : state) {
            dm.GotoSchueler(QString::number(12101 + (i++ % 200)));
            benchmark::DoNotOptimize(dm.SLDTable()->recordCount());
        }
    });
}
BENCHMARK(BM_SchuelerPositionieren)->Unit(benchmark::kMicrosecond);

void BM_AlleSchuelerDurchlaufen(benchmark::State& state)
{
    mitModul(state, [&](GrosserJahrgang&, TDM& dm) {
        Dataset* s = dm.SchuelerTable();
        for (auto _ : state) {
            int n = 0;
            for (s->first(); !s->eof(); s->next())
                n += dm.SLDTable()->recordCount();
            benchmark::DoNotOptimize(n);
        }
    });
}
BENCHMARK(BM_AlleSchuelerDurchlaufen)->Unit(benchmark::kMillisecond);

void BM_FilterWechseln(benchmark::State& state)
{
    mitModul(state, [&](GrosserJahrgang& j, TDM& dm) {
        j.ctx.filter.clear();
        for (int n = 1; n <= 206; n += 2)
            j.ctx.filter << QString::number(12100 + n);
        j.ctx.filterGesetzt = true;
        for (auto _ : state) {
            dm.DeactivateSchuelerFilter();
            dm.ReactivateSchuelerFilter();
        }
        state.counters["ImFilter"] = dm.SchuelerTable()->recordCount();
        j.ctx.filterGesetzt = false;
    });
}
BENCHMARK(BM_FilterWechseln)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
