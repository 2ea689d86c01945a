// Loading, validating and binding a generated exchange file of 1,500 pupils
// (two guardians, an address and two contacts per person, six year-data
// records with eight enrolments each). Reports ms per run (the time column)
// and MB/s of file text.
//
// The case "Export" (exchange_bench_export.cpp) needs the test server.
//
//   exchange_bench
//   exchange_bench --benchmark_filter=Validierung

#include "exchange/testing/kolvisgenerator.h"
#include "platform/xml/validatexml.h"
#include "platform/xml/xmlschemacache.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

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

} // namespace

BENCHMARK(Laden)->Unit(benchmark::kMillisecond);
BENCHMARK(Validierung)->Arg(0)->Arg(1)->ArgName("jedesMalUebersetzt")->Unit(benchmark::kMillisecond);
BENCHMARK(Bindung)->Unit(benchmark::kMillisecond);
BENCHMARK(Schreiben)->Unit(benchmark::kMillisecond);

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
