// A run-time list of 5,000 rows on the standard list template: pages per
// second of the layout alone and of layout and PDF.
#include "platform/dataset/memorytable.h"
#include "platform/reports/reportrenderer.h"
#include "reports/abifrreport.h"
#include "reports/abifrxhelper.h"
#include "reports/abifrxreportdm.h"
#include "reports/commonreportelements.h"
#include "reports/datasetreport.h"
#include "reports/frxdbdataset.h"
#include "reports/functions.h"
#include "reports/reportenvironment.h"
#include "benchenvironment.h"

#include <QBuffer>

#include <benchmark/benchmark.h>

namespace {

using namespace orvik;

// Table and report are built once before the loop, so only Print() is timed; its pages reach
// lauf.pages through the preview hook.
void run(benchmark::State& s, bool pdf)
{
    // Declared first so that it is destroyed last, after the report and the table.
    BenchReportRun lauf(pdf, QStringLiteral("Liste"));
    MemoryTable t;
    t.addField(QStringLiteral("Nr"), QMetaType::Int).setDisplayWidth(6);
    t.addField(QStringLiteral("Name"), QMetaType::QString, 40);
    t.addField(QStringLiteral("Kurs"), QMetaType::QString, 8);
    t.addField(QStringLiteral("Punkte"), QMetaType::Int).setDisplayWidth(6);
    t.open();
    // A fixed start value and unsigned wrap-around give the same rows in each run. The first step
    // yields 3397979675, hence "Nachname287, Vorname0", "K5" and 9 points.
    unsigned x = 42;
    for (int i = 0; i < 5000; ++i) {
        x = x * 1103515245u + 12345u;
        t.appendRecord({i + 1, QStringLiteral("Nachname%1, Vorname%2").arg(x % 997).arg(i), QStringLiteral("K%1").arg(x % 30),
                        int(x >> 16) % 16});
    }
    QObject window;
    TDatasetReport rep(&window);
    rep.SetReportID(QStringLiteral("StandardVorlage"));
    rep.Titel = QStringLiteral("Schülerliste");
    rep.MainFrxDBDataset = new TfrxDBDataset(&window, &t, QStringLiteral("Abfrage"));
    rep.SetDataSet(&t);
    for (auto _ : s)
        rep.Print();
    s.counters["pages"] = benchmark::Counter(double(lauf.pages), benchmark::Counter::kIsRate);
}

void BM_DatasetReportLayout(benchmark::State& s) { run(s, false); }
void BM_DatasetReportPdf(benchmark::State& s) { run(s, true); }

BENCHMARK(BM_DatasetReportLayout)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DatasetReportPdf)->Unit(benchmark::kMillisecond);

} // namespace
