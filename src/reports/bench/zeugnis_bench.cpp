// 150 Abitur certificates (the example year group cloned): the certificate
// table, the exam results, and the layout and PDF of the A4 certificate;
// the introductory-phase study book of the same 150 pupils.
// Needs the test server (ORVIK_DB_*).
#include "benchjahrgang.h"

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

// Keeps the defaults of three copies and 150 pupils. The final true sets Ueberprueft to 1 for
// every pupil before the copying, so the copies carry it too.
BenchJahrgang* jahrgang(benchmark::State& state)
{
    return benchJahrgang(state, [] {
        return BenchJahrgang(QStringLiteral("_zbench"), {"schueler", "sld", "pkurse", "sprachen", "leistg11"},
                             QStringLiteral("SchuelerNr LIKE '12%'"), true);
    });
}

// The certificate table built and the pupils open for the exam results.
struct Lauf {
    // BuildErgTable needs SchuelerTable open, so both steps are done here, outside any timed loop.
    // Both objects work on the connection of j, which has to outlive the run.
    explicit Lauf(BenchJahrgang& j) : z(j.db, nullptr), rep(j.db, nullptr)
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
    BenchJahrgang* j = jahrgang(state);
    if (!j)
        return;
    int zeilen = 0;
    for (auto _ : state) {
        // A fresh data module per iteration, so its construction counts and no table of the
        // previous run is reused.
        TZeugnDM z(j->db, nullptr);
        // Chosen before BuildTable, so that the whole build runs with the selected lookup.
        z.FLocateReferenz = state.range(0) != 0;
        TFehlerSammler fehler;
        z.BuildTable({}, true, nullptr, fehler);
        zeilen = z.TB().recordCount();
    }
    state.counters["Zeugnisse"] = zeilen;
}
BENCHMARK(BM_BuildTable)->Arg(0)->Arg(1)->ArgNames({"locate"})->Unit(benchmark::kMillisecond);

// The certificate table is built once in Lauf; only the exam results are timed, rebuilt on the
// same object in each iteration.
void BM_ErgTable(benchmark::State& state)
{
    BenchJahrgang* j = jahrgang(state);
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
    BenchJahrgang* j = jahrgang(state);
    if (!j)
        return;
    Lauf l(*j);
    TZeugnDM& z = l.z;
    TAbiZeugnRep& rep = l.rep;
    // All data is ready before SeitenMessen starts, so the figure covers layout and PDF, not the
    // queries.
    rep.BuildErgTable(z.TB());
    TFunctions::Register();
    Report r;
    if (!r.loadFromFile(QStringLiteral(ORVIK_STANDARD_LAYOUTS "/AbiturZeugnis2018_A4.fr3"))) {
        state.SkipWithError("template not loaded");
        return;
    }
    // The template addresses its data by these names, so they have to match the ones written in
    // the .fr3 file, including the dot in "ZeugnDM.TB".
    r.addDataset(&z.TB(), QStringLiteral("ZeugnDM.TB"));
    r.addDataset(&rep.ErgTable(), QStringLiteral("ErgTable"));
    r.addDataset(&rep.SchuelerTable(), QStringLiteral("SchuelerTable"));
    r.addUserDataset(QStringLiteral("Bericht"));
    r.onGetValue = [&rep](const QString& n, QVariant& v) { return rep.Report2002GetValue(n, v); };
    // Moves the pupils and the exam results to the pupil of the current certificate row. Without
    // it both would stay where they are while the certificates advance. The data source that
    // changed is ignored, since the number is read from the certificate table itself.
    r.onRowChanged = [&rep, &z](ReportDataSource&) { rep.Positioniere(z.TB().value(QStringLiteral("SchuelerNr")).toString()); };
    SeitenMessen(state, r);
}
BENCHMARK(BM_LayoutPdf)->Arg(0)->Arg(1)->ArgNames({"pdf"})->Unit(benchmark::kMillisecond);

// The introductory-phase study book: T composed with both grade queries
// read once (0) or per pupil (1).
void BM_EPhaseStudienbuch(benchmark::State& state)
{
    BenchJahrgang* j = jahrgang(state);
    if (!j)
        return;
    int zeilen = 0;
    for (auto _ : state) {
        TVorstufZeugnReport r(j->db, nullptr, orvik::zpKurse, true);
        // Set before BuildTable, which reads the grades in the chosen way.
        r.FJeSchueler = state.range(0) != 0;
        r.BuildTable(false, true, 1, {}, false);
        zeilen = r.T().recordCount();
    }
    // Here this is the row count of T after the last iteration, not the pupil count of the year
    // group.
    state.counters["Schueler"] = zeilen;
}
BENCHMARK(BM_EPhaseStudienbuch)->Arg(0)->Arg(1)->ArgNames({"jeSchueler"})->Unit(benchmark::kMillisecond);

// Layout (0) or layout and PDF (1) of "EPhaseZeugnReport"; pages per second.
void BM_EPhaseLayoutPdf(benchmark::State& state)
{
    BenchJahrgang* j = jahrgang(state);
    if (!j)
        return;
    // Declared before the report, so it is destroyed after it: the report refers to v.T() and its
    // callback holds v by reference.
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
    SeitenMessen(state, r);
}
BENCHMARK(BM_EPhaseLayoutPdf)->Arg(0)->Arg(1)->ArgNames({"pdf"})->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return orvik::testing::BenchMain(argc, argv); }
