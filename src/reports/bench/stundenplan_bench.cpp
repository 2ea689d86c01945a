// Timetables of 150 pupils (the example year group cloned): filling the
// lesson table with one query over all pupils against one query per pupil,
// and the layout and PDF of "StundenplanReport". Needs the test server
// (ORVIK_DB_*).
#include "benchjahrgang.h"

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

BenchJahrgang* jahrgang(benchmark::State& state)
{
    return benchJahrgang(state, [] { return BenchJahrgang(QStringLiteral("_spbench"), {"schueler", "sld"}); });
}

// Filling StundenTbl and NichtDatTbl for every pupil in "EPhase 1": one
// query (0) or one query per pupil (1).
void BM_StundenTbl(benchmark::State& state)
{
    BenchJahrgang* j = jahrgang(state);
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
    BenchJahrgang* j = jahrgang(state);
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
    SeitenMessen(state, r);
}
BENCHMARK(BM_LayoutPdf)->Arg(0)->Arg(1)->ArgNames({"pdf"})->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return orvik::testing::BenchMain(argc, argv); }
