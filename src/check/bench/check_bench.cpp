// The collective check on the example year group cloned to 250 pupils, at
// the time points 11, 16 and 21: wall time, the share inside the rule
// engine and the number of SQL statements. Needs the test server (ORVIK_DB_*).
#include "checkdm_fixture.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <benchmark/benchmark.h>

using namespace orvik;
using namespace orvik::testing;

namespace {

// The example year group grown to 250 pupils: four full copies and a fifth
// of the first 30, every pupil row with its choices, exam subjects,
// languages, sport wishes and introductory-phase rows.
struct GrosserJahrgang {
    GrosserJahrgang()
    {
        tools = std::make_unique<ToolsFixture>();
        if (!tools->server.isConfigured())
            return;
        tools->tools->createNewTestDatenJahrgang(1612);
        tools->tools->useDatabase(tools->names.jahrgangDBName(1612));
        tools->tools->updateSchema(SchemaTrack::Jahrgang);
        ctx.db = Jahrgang1612Verbindung(*tools, tools->names.stem() + QStringLiteral("_bench"));
        DbConnection::open(ctx.db);
        for (int kopie = 2; kopie <= 6; ++kopie) {
            const QString bedingung = kopie == 6 ? QStringLiteral("SchuelerNr <= '12030'") : QStringLiteral("1 = 1");
            for (const char* tabelle : {"schueler", "sld", "pkurse", "sprachen", "wahlinfo", "belfaecher", "leistg11",
                                        "leistvorkurse", "abgeschlfaecher"})
                kopiere(QString::fromLatin1(tabelle), kopie, bedingung);
        }
        bereit = true;
    }
    void kopiere(const QString& tabelle, int kopie, const QString& bedingung)
    {
        QSqlQuery q(ctx.db);
        q.prepare(QStringLiteral("SELECT COLUMN_NAME FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE() "
                                 "AND TABLE_NAME = ? AND EXTRA NOT LIKE '%auto_increment%' ORDER BY ORDINAL_POSITION"));
        q.addBindValue(tabelle);
        q.exec();
        QStringList ziel, quelle;
        while (q.next()) {
            const QString c = q.value(0).toString();
            ziel << QLatin1Char('`') + c + QLatin1Char('`');
            if (c == QLatin1String("SchuelerNr"))
                quelle << QStringLiteral("CONCAT('%1', SUBSTRING(SchuelerNr, 2))").arg(kopie);
            else if (c == QLatin1String("guid"))
                quelle << QStringLiteral("UUID()");
            else
                quelle << QLatin1Char('`') + c + QLatin1Char('`');
        }
        QSqlQuery ins(ctx.db);
        if (!ins.exec(QStringLiteral("INSERT INTO `%1` (%2) SELECT %3 FROM `%1` WHERE SchuelerNr LIKE '1%' AND %4")
                          .arg(tabelle, ziel.join(u','), quelle.join(u','), bedingung)))
            fehler = ins.lastError().text();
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

GrosserJahrgang* g_jahrgang = nullptr;

void BM_SammelSchuelerCheck(benchmark::State& state)
{
    if (!g_jahrgang || !g_jahrgang->bereit) {
        state.SkipWithError("no test server");
        return;
    }
    TFixedRuleSettings regeln;
    regeln.Jahrgang = 1612;
    regeln.Heute = QDate(2018, 9, 1);
    setRuleSettings(&regeln);
    RecordingCheckContext& ctx = g_jahrgang->ctx;
    ctx.zeitpunkt = int(state.range(0));
    const bool valenzen = state.range(1) != 0;
    TCheckDM dm(ctx);
    dm.OpenJahrgang();
    long long statements = 0, regelNs = 0, gesamtNs = 0;
    int pupils = 0;
    for (auto _ : state) {
        dm.ZaehlerZuruecksetzen();
        QElapsedTimer t;
        t.start();
        dm.SammelSchuelerCheck(CheckStaendeSet{csPositiv, csNegativ, csUnbekannt}, valenzen);
        gesamtNs += t.nsecsElapsed();
        statements += dm.AnzahlStatements();
        regelNs += dm.RegelNanosekunden();
        pupils = dm.Daten().schueler.anzahl();
    }
    const double n = double(state.iterations());
    state.counters["pupils"] = pupils;
    state.counters["statements"] = double(statements) / n;
    state.counters["rule_share"] = gesamtNs > 0 ? double(regelNs) / double(gesamtNs) : 0.0;
    setRuleSettings(nullptr);
}

} // namespace

BENCHMARK(BM_SammelSchuelerCheck)
    ->ArgNames({"zp", "valenzen"})
    ->Args({zpSem1, 0})
    ->Args({zpZulassung, 0})
    ->Args({zpAbgeschlossen, 0})
    ->Args({zpSem1, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    configureSilentLogging();
    benchmark::Initialize(&argc, argv);
    GrosserJahrgang jahrgang;
    if (!jahrgang.fehler.isEmpty())
        std::fprintf(stderr, "cloning failed: %s\n", qUtf8Printable(jahrgang.fehler));
    g_jahrgang = &jahrgang;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_jahrgang = nullptr;
    return 0;
}
