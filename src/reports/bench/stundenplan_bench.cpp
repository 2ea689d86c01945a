// Timetables of 150 pupils (the example year group cloned): filling the
// lesson table with one query over all pupils against one query per pupil,
// and the layout and PDF of "StundenplanReport". Needs the test server
// (ORVIK_DB_*).
#include "testnames.h"

#include "data/abiquery.h"
#include "data/tmptable.h"
#include "platform/db/dbconnection.h"
#include "platform/reports/report.h"
#include "reports/functions.h"
#include "reports/stundenplanreport.h"
#include "testsupport/rootdbserver.h"
#include "testsupport/testserver.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QSqlQuery>

#include <benchmark/benchmark.h>

using namespace orvik;
using namespace orvik::testing;

namespace {

struct Planjahrgang {
    Planjahrgang()
    {
        tools = std::make_unique<ToolsFixture>();
        if (!tools->server.isConfigured())
            return;
        tools->beispielJahrgang();
        db = DbConnection::add(tools->names.stem() + QStringLiteral("_spbench"), rootDbServer(tools->server),
                               tools->names.jahrgangDBName(1612));
        DbConnection::open(db);
        QSqlQuery q(db);
        // three copies of every pupil with the prefixes 1..3, then 150 pupils kept
        for (int k = 1; k <= 3; ++k)
            for (const char* t : {"schueler", "sld"}) {
                const QString n = QLatin1String(t);
                q.exec(QStringLiteral("DROP TEMPORARY TABLE IF EXISTS kopie"));
                q.exec(QStringLiteral("CREATE TEMPORARY TABLE kopie AS SELECT * FROM %1").arg(n));
                q.exec(QStringLiteral("UPDATE kopie SET SchuelerNr = CONCAT('%1', SchuelerNr)").arg(k));
                if (n == u"sld")
                    q.exec(QStringLiteral("UPDATE kopie SET ID = ID + %1").arg(k * 1000000));
                else
                    q.exec(QStringLiteral("UPDATE kopie SET guid = NULL"));
                q.exec(QStringLiteral("INSERT INTO %1 SELECT * FROM kopie").arg(n));
            }
        q.exec(QStringLiteral("CREATE TEMPORARY TABLE weg AS SELECT SchuelerNr FROM schueler ORDER BY SchuelerNr "
                              "LIMIT 1000 OFFSET 150"));
        for (const char* t : {"schueler", "sld"})
            q.exec(QStringLiteral("DELETE FROM %1 WHERE SchuelerNr IN (SELECT SchuelerNr FROM weg)").arg(QLatin1String(t)));
        q.exec(QStringLiteral("SELECT COUNT(*) FROM schueler"));
        if (q.next())
            schueler = q.value(0).toInt();
        ok = schueler > 0;
    }
    ~Planjahrgang()
    {
        const QString name = db.connectionName();
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(name);
    }
    std::unique_ptr<ToolsFixture> tools;
    QSqlDatabase db;
    bool ok = false;
    int schueler = 0;
};

Planjahrgang* jahrgang(benchmark::State& state)
{
    static Planjahrgang j;
    if (!j.ok) {
        state.SkipWithError("no test server");
        return nullptr;
    }
    return &j;
}

// Filling StundenTbl and NichtDatTbl for every pupil in "EPhase 1": one
// query (0) or one query per pupil (1).
void BM_StundenTbl(benchmark::State& state)
{
    Planjahrgang* j = jahrgang(state);
    if (!j)
        return;
    int zeilen = 0;
    for (auto _ : state) {
        TStundenplanReport r(j->db, {});
        if (state.range(0))
            r.FuellenProSchueler({}, jgsEPh, 0);
        else
            r.Fuellen({}, jgsEPh, 0);
        r.StundenTbl().setMasterEnabled(false);
        zeilen = r.StundenTbl().recordCount();
    }
    state.counters["Schueler"] = j->schueler;
    state.counters["Zeilen"] = zeilen;
}
BENCHMARK(BM_StundenTbl)->Arg(0)->Arg(1)->ArgNames({"proSchueler"})->Unit(benchmark::kMillisecond);

// Layout (0) or layout and PDF (1) of "StundenplanReport"; pages per second.
void BM_LayoutPdf(benchmark::State& state)
{
    Planjahrgang* j = jahrgang(state);
    if (!j)
        return;
    TStundenplanReport rep(j->db, {});
    rep.Fuellen({}, jgsEPh, 0);
    TFunctions::Register();
    Report r;
    if (!r.loadFromFile(QStringLiteral(ORVIK_STANDARD_LAYOUTS "/StundenplanReport.fr3"))) {
        state.SkipWithError("template not loaded");
        return;
    }
    r.addDataset(&rep.SchuelerAbf(), QStringLiteral("SchuelerAbf"));
    r.addDataset(&rep.StundenTbl(), QStringLiteral("StundenTbl"));
    r.addDataset(&rep.NichtDatTbl(), QStringLiteral("NichtDatKurse"));
    r.addUserDataset(QStringLiteral("Bericht"));
    r.onGetValue = [&rep](const QString& n, QVariant& v) { return rep.GetValue(n, v); };
    std::int64_t seiten = 0;
    for (auto _ : state) {
        r.clearPrepared();
        seiten += std::int64_t(r.prepare().pages.size());
        if (state.range(0)) {
            QBuffer out;
            out.open(QIODevice::WriteOnly);
            r.exportPdf(&out);
        }
    }
    state.counters["Seiten/s"] = benchmark::Counter(double(seiten), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_LayoutPdf)->Arg(0)->Arg(1)->ArgNames({"pdf"})->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
