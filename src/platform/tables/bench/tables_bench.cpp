// Reading a seeded text table of 5,000 lines and 25 fields into the working
// copy: the one-pass reader against the literal three passes. Reports the
// time per load and the process's peak resident memory after the runs.
#include "tablefixtures.h"
#include "texttablereference.h"

#include "platform/dataset/memorytable.h"
#include "platform/tables/texttablereader.h"

#include <QRandomGenerator>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

using namespace orvik;

namespace {

const QString& seededFile()
{
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString p = dir.filePath(QStringLiteral("schueler.txt"));
        QRandomGenerator rnd(1612);
        QByteArray bytes;
        for (int line = 0; line < 5000; ++line) {
            for (int f = 0; f < 25; ++f) {
                if (f)
                    bytes.append(';');
                const int len = rnd.bounded(0, 16);
                const bool quoted = rnd.bounded(0, 5) == 0;
                if (quoted)
                    bytes.append('"');
                for (int i = 0; i < len; ++i)
                    bytes.append(char("abcdefghijklmnopqrstuvwxyz \xFC\x81"[rnd.bounded(0, 29)]));
                if (quoted)
                    bytes.append('"');
            }
            bytes.append("\r\n");
        }
        orvik::testing::writeBytes(p, bytes);
        return p;
    }();
    return path;
}

double peakKiB()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_maxrss);
}

void EinDurchgang(benchmark::State& state)
{
    const QString& path = seededFile();
    for (auto _ : state) {
        MemoryTable t;
        TextTableReader r(path, u'"', u';', 1);
        r.readInto(t);
        benchmark::DoNotOptimize(t.recordCount());
    }
    state.counters["peak_rss_kib"] = peakKiB();
}

void DreiDurchgaenge(benchmark::State& state)
{
    const QString& path = seededFile();
    for (auto _ : state) {
        MemoryTable t;
        orvik::testing::readTextThreePasses(path, u'"', u';', 1, t);
        benchmark::DoNotOptimize(t.recordCount());
    }
    state.counters["peak_rss_kib"] = peakKiB();
}

} // namespace

BENCHMARK(EinDurchgang)->Unit(benchmark::kMillisecond);
BENCHMARK(DreiDurchgaenge)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
