// 150 Abitur certificates (the example year group cloned): the certificate
// table, the exam results, and the layout and PDF of the A4 certificate;
// the introductory-phase study book of the same 150 pupils.
// Needs the test server (ORVIK_DB_*).
#include "testnames.h"

#include "platform/dataset/sqldataset.h"
#include "platform/db/dbconnection.h"
#include "platform/reports/report.h"
#include "platform/util/fehlersammler.h"
#include "reports/abizeugnrep.h"
#include "reports/functions.h"
#include "reports/vorstufzeugnreport.h"
#include "domain/abitypes.h"
#include "reports/zeugndm.h"
#include "testsupport/rootdbserver.h"
#include "testsupport/testserver.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QSqlQuery>

#include <benchmark/benchmark.h>

using namespace orvik;
using namespace orvik::testing;

namespace {

struct Zeugnisjahrgang {
    Zeugnisjahrgang()
    {
        tools = std::make_unique<ToolsFixture>();
        if (!tools->server.isConfigured())
            return;
        tools->beispielJahrgang();
        db = DbConnection::add(tools->names.stem() + QStringLiteral("_zbench"), rootDbServer(tools->server),
                               tools->names.jahrgangDBName(1612));
        DbConnection::open(db);
        QSqlQuery q(db);
        q.exec(QStringLiteral("UPDATE schueler SET Ueberprueft = 1"));
        // three copies of every pupil with the prefixes 1..3, then 150 pupils kept
        for (int k = 1; k <= 3; ++k)
            for (const char* t : {"schueler", "sld", "pkurse", "sprachen", "leistg11"}) {
                const QString n = QLatin1String(t);
                q.exec(QStringLiteral("DROP TEMPORARY TABLE IF EXISTS kopie"));
                q.exec(QStringLiteral("CREATE TEMPORARY TABLE kopie AS SELECT * FROM %1 WHERE SchuelerNr LIKE '12%'").arg(n));
                q.exec(QStringLiteral("UPDATE kopie SET SchuelerNr = CONCAT('%1', SchuelerNr)").arg(k));
                if (n == u"sld" || n == u"leistg11")
                    q.exec(QStringLiteral("UPDATE kopie SET ID = ID + %1").arg(k * 1000000));
                else if (n != u"schueler")
                    q.exec(QStringLiteral("UPDATE kopie SET id = id + %1").arg(k * 1000000));
                else
                    q.exec(QStringLiteral("UPDATE kopie SET guid = NULL"));
                q.exec(QStringLiteral("INSERT INTO %1 SELECT * FROM kopie").arg(n));
            }
        q.exec(QStringLiteral("CREATE TEMPORARY TABLE weg AS SELECT SchuelerNr FROM schueler ORDER BY SchuelerNr "
                              "LIMIT 1000 OFFSET 150"));
        for (const char* t : {"schueler", "sld", "pkurse", "sprachen", "leistg11"})
            q.exec(QStringLiteral("DELETE FROM %1 WHERE SchuelerNr IN (SELECT SchuelerNr FROM weg)").arg(QLatin1String(t)));
        q.exec(QStringLiteral("SELECT COUNT(*) FROM schueler"));
        if (q.next())
            schueler = q.value(0).toInt();
        ok = schueler > 0;
    }
    ~Zeugnisjahrgang()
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

Zeugnisjahrgang* jahrgang(benchmark::State& state)
{
    static Zeugnisjahrgang j;
    if (!j.ok) {
        state.SkipWithError("no test server");
        return nullptr;
    }
    return &j;
}

// The certificate table built and the pupils open for the exam results.
struct Lauf {
    explicit Lauf(Zeugnisjahrgang& j) : z(j.db, nullptr), rep(j.db, nullptr)
    {
        z.BuildTable({}, true, nullptr, fehler);
        rep.SchuelerTable().open();
    }
    TFehlerSammler fehler;
    TZeugnDM z;
    TAbiZeugnRep rep;
};

void BM_BuildTable(benchmark::State& state)
{
    Zeugnisjahrgang* j = jahrgang(state);
    if (!j)
        return;
    int zeilen = 0;
    for (auto _ : state) {
        TZeugnDM z(j->db, nullptr);
        z.FLocateReferenz = state.range(0) != 0;
        TFehlerSammler fehler;
        z.BuildTable({}, true, nullptr, fehler);
        zeilen = z.TB().recordCount();
    }
    state.counters["Zeugnisse"] = zeilen;
}
BENCHMARK(BM_BuildTable)->Arg(0)->Arg(1)->ArgNames({"locate"})->Unit(benchmark::kMillisecond);

void BM_ErgTable(benchmark::State& state)
{
    Zeugnisjahrgang* j = jahrgang(state);
    if (!j)
        return;
    Lauf l(*j);
    TZeugnDM& z = l.z;
    TAbiZeugnRep& rep = l.rep;
    for (auto _ : state)
        rep.BuildErgTable(z.TB());
    state.counters["Zeugnisse"] = rep.ErgTable().recordCount();
}
BENCHMARK(BM_ErgTable)->Unit(benchmark::kMillisecond);

// Layout (0) or layout and PDF (1) of "AbiturZeugnis2018_A4"; pages per second.
void BM_LayoutPdf(benchmark::State& state)
{
    Zeugnisjahrgang* j = jahrgang(state);
    if (!j)
        return;
    Lauf l(*j);
    TZeugnDM& z = l.z;
    TAbiZeugnRep& rep = l.rep;
    rep.BuildErgTable(z.TB());
    TFunctions::Register();
    Report r;
    if (!r.loadFromFile(QStringLiteral(ORVIK_STANDARD_LAYOUTS "/AbiturZeugnis2018_A4.fr3"))) {
        state.SkipWithError("template not loaded");
        return;
    }
    r.addDataset(&z.TB(), QStringLiteral("ZeugnDM.TB"));
    r.addDataset(&rep.ErgTable(), QStringLiteral("ErgTable"));
    r.addDataset(&rep.SchuelerTable(), QStringLiteral("SchuelerTable"));
    r.addUserDataset(QStringLiteral("Bericht"));
    r.onGetValue = [&rep](const QString& n, QVariant& v) { return rep.Report2002GetValue(n, v); };
    r.onRowChanged = [&rep, &z](ReportDataSource&) { rep.Positioniere(z.TB().value(QStringLiteral("SchuelerNr")).toString()); };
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

// The introductory-phase study book: T composed with both grade queries
// read once (0) or per pupil (1).
void BM_EPhaseStudienbuch(benchmark::State& state)
{
    Zeugnisjahrgang* j = jahrgang(state);
    if (!j)
        return;
    int zeilen = 0;
    for (auto _ : state) {
        TVorstufZeugnReport r(j->db, nullptr, orvik::zpKurse, true);
        r.FJeSchueler = state.range(0) != 0;
        r.BuildTable(false, true, 1, {}, false);
        zeilen = r.T().recordCount();
    }
    state.counters["Schueler"] = zeilen;
}
BENCHMARK(BM_EPhaseStudienbuch)->Arg(0)->Arg(1)->ArgNames({"jeSchueler"})->Unit(benchmark::kMillisecond);

// Layout (0) or layout and PDF (1) of "EPhaseZeugnReport"; pages per second.
void BM_EPhaseLayoutPdf(benchmark::State& state)
{
    Zeugnisjahrgang* j = jahrgang(state);
    if (!j)
        return;
    TVorstufZeugnReport v(j->db, nullptr, orvik::zpKurse, true);
    v.BuildTable(false, true, 1, {}, false);
    TFunctions::Register();
    Report r;
    if (!r.loadFromFile(QStringLiteral(ORVIK_STANDARD_LAYOUTS "/EPhaseZeugnReport.fr3"))) {
        state.SkipWithError("template not loaded");
        return;
    }
    r.addDataset(&v.T(), QStringLiteral("T"));
    r.onGetValue = [&v](const QString& n, QVariant& val) { return v.ReportGetValue(n, val); };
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
BENCHMARK(BM_EPhaseLayoutPdf)->Arg(0)->Arg(1)->ArgNames({"pdf"})->Unit(benchmark::kMillisecond);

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
