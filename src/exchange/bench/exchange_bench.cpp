// Loading, validating and binding a generated exchange file of 1,500 pupils
// (two guardians, an address and two contacts per person, six year-data
// records with eight enrolments each). Reports ms per run (the time column)
// and MB/s of file text.
//
// The case "Export" (exchange_bench_export.cpp) needs the test server.
//
//   exchange_bench
//   exchange_bench --benchmark_filter=Validierung
//   exchange_bench --benchmark_filter=Importdialog   (target: under 3 s in all)

#include "exchange/kolvisimport/kolvisimportdatei.h"
#include "exchange/testing/kolvisgenerator.h"
#include "platform/xml/validatexml.h"
#include "platform/xml/xmlschemacache.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <numeric>

using namespace orvik;

namespace {

const QString schemaFile = QStringLiteral(ORVIK_KOLVIS_XSD);

const QByteArray& exchangeFile()
{
    static const QByteArray file = KolvisGenerator(20261217).file(KolvisGenerator::Shape{});
    return file;
}

void report(benchmark::State& state)
{
    state.SetBytesProcessed(std::int64_t(state.iterations()) * exchangeFile().size());
    state.counters["MB"] = double(exchangeFile().size()) / 1e6;
}

void Laden(benchmark::State& state)
{
    exchangeFile();   // generated outside the measured loop
    for (auto _ : state) {
        XmlDocument doc;
        doc.loadFromBytes(exchangeFile());
        benchmark::DoNotOptimize(doc.raw());
    }
    report(state);
}

// With the schema cached (the usual case) and compiled again for each file.
void Validierung(benchmark::State& state)
{
    const bool compileEachTime = state.range(0) != 0;
    exchangeFile();
    for (auto _ : state) {
        if (compileEachTime)
            XmlSchemaCache::instance().clear();
        XmlDocument doc;
        ValidateXMLStreamAgainstSchema(doc, exchangeFile(), schemaFile);
        benchmark::DoNotOptimize(doc.raw());
    }
    report(state);
}

// Reads every pupil's names, guardians and enrolments through the import binding.
void Bindung(benchmark::State& state)
{
    XmlDocument doc;
    doc.loadFromBytes(exchangeFile());
    doc.setCreateNodesOnAccess(false);
    for (auto _ : state) {
        const TXMLKolViS root = Getkolvis(doc, KolvisVariant::Import);
        qint64 sum = 0;
        for (int i = 0, n = root.Count(); i < n; ++i) {
            const TXMLSchueler s = root.Items(i);
            sum += s.Person().Nachname().size() + s.Person().Geburtsdatum().day();
            const TXMLVerantwortliche v = s.Verantwortliche();
            for (int g = 0, gn = v.Count(); g < gn; ++g)
                sum += v.Items(g).Art();
            const TXMLJahrgangsdatenliste years = s.Jahrgangsdatenliste();
            for (int y = 0, yn = years.Count(); y < yn; ++y) {
                const TXMLJahrgangsdaten j = years.Items(y);
                sum += j.Jahrgangsstufe() + j.Lehrmittelgezahlterbetrag().raw();
                const TXMLBelegungen b = j.Belegungen();
                for (int e = 0, en = b.Count(); e < en; ++e)
                    sum += b.Items(e).Bewertung1().Wert();
            }
        }
        benchmark::DoNotOptimize(sum);
    }
    report(state);
}

void Schreiben(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(KolvisGenerator(20261217).file(KolvisGenerator::Shape{}).size());
    report(state);
}

// The pupil import dialog's work on the file: loading with validation and
// binding, making the items of the tree (each computes its columns and sort
// keys once), and sorting by every sortable column. Counters in ms.
void Importdialog(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString datei = dir.filePath(QStringLiteral("import.xml"));
    {
        QFile f(datei);
        f.open(QIODevice::WriteOnly);
        f.write(exchangeFile());
    }
    double laden = 0, fuellen = 0, sortieren = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        TKolViSImportDokument dokument;
        dokument.Lade(datei, schemaFile);
        const qint64 t1 = t.nsecsElapsed();
        const auto items = dokument.Eintraege();
        const qint64 t2 = t.nsecsElapsed();
        std::vector<size_t> order(items.size());
        for (int c = 0; c < KolvisSpaltenAnzahl; ++c) {
            if (!KolvisSpalteSortierbar(c))
                continue;
            std::iota(order.begin(), order.end(), size_t(0));
            std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
                return KolvisSortVergleich(items[a]->sortWert(c), items[b]->sortWert(c)) < 0;
            });
            benchmark::DoNotOptimize(order.data());
        }
        const qint64 t3 = t.nsecsElapsed();
        laden += double(t1) / 1e6;
        fuellen += double(t2 - t1) / 1e6;
        sortieren += double(t3 - t2) / 1e6;
    }
    const double n = double(state.iterations());
    state.counters["laden_ms"] = laden / n;
    state.counters["fuellen_ms"] = fuellen / n;
    state.counters["sortieren_ms"] = sortieren / n;
    state.counters["gesamt_ms"] = (laden + fuellen + sortieren) / n;
    report(state);
}

} // namespace

BENCHMARK(Laden)->Unit(benchmark::kMillisecond);
BENCHMARK(Validierung)->Arg(0)->Arg(1)->ArgName("jedesMalUebersetzt")->Unit(benchmark::kMillisecond);
BENCHMARK(Bindung)->Unit(benchmark::kMillisecond);
BENCHMARK(Schreiben)->Unit(benchmark::kMillisecond);
BENCHMARK(Importdialog)->Unit(benchmark::kMillisecond);

void EndeExportBenchmark();

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    EndeExportBenchmark();
    return 0;
}
