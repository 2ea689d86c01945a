// The exchange file's validating load on the generated file of 1,500
// pupils and on hostile files: an entity repeated in an attribute (115 KB)
// and a file over the size limit. Each case reports its own peak resident
// memory (peak_mib); a hostile file must be refused in under 2 s and 200 MB.
//
//   exchange_bench --benchmark_filter=Feindlich

#include "exchange/testing/kolvisgenerator.h"
#include "platform/xml/validatexml.h"
#include "platform/xml/xmlsafeparser.h"
#include "testsupport/hostilexml.h"
#include "testsupport/peakmemory.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

using namespace orvik;

namespace {

const QString schemaFile = QStringLiteral(ORVIK_KOLVIS_XSD);

// Validates the file once per run; counts the refusals.
void validate(benchmark::State& state, const QString& path)
{
    orvik::testing::resetPeakMemory();
    int refused = 0;
    for (auto _ : state) {
        XmlDocument doc;
        try {
            ValidateXMLAgainstSchema(doc, path, schemaFile);
        } catch (const EValidateXMLError&) {
            ++refused;
        }
        benchmark::DoNotOptimize(doc.raw());
    }
    state.counters["peak_mib"] = orvik::testing::peakMemoryMiB();
    state.counters["refused"] = double(refused) / double(state.iterations());
    state.counters["MB"] = double(QFile(path).size()) / 1e6;
}

QTemporaryDir& scratch()
{
    static QTemporaryDir dir;
    return dir;
}

QString written(const char* name, const QByteArray& text)
{
    const QString path = scratch().filePath(QLatin1String(name));
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(text);
    return path;
}

void FeindlichLegal(benchmark::State& state)
{
    static const QString path = written("legal.xml", KolvisGenerator(20261217).file(KolvisGenerator::Shape{}));
    validate(state, path);
}

void FeindlichEntitaetImAttribut(benchmark::State& state)
{
    static const QString path = written(
        "entitaet.xml",
        orvik::testing::withEntityInAttribute(KolvisGenerator(1612).file(KolvisGenerator::Shape{1}), "kolvis", 36000));
    validate(state, path);
}

void FeindlichZuGross(benchmark::State& state)
{
    static const QString path = [] {
        const QString p = written("gross.xml", "<kolvis/>");
        QFile f(p);
        if (f.open(QIODevice::ReadWrite))
            f.resize(XmlSafeParser::MaxDocumentSize + 1); // sparse
        return p;
    }();
    validate(state, path);
}

} // namespace

BENCHMARK(FeindlichLegal)->Unit(benchmark::kMillisecond);
BENCHMARK(FeindlichEntitaetImAttribut)->Unit(benchmark::kMillisecond);
BENCHMARK(FeindlichZuGross)->Unit(benchmark::kMillisecond);
