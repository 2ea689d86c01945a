// Reading a seeded text table of 5,000 lines and 25 fields into the working
// copy: the one-pass reader against the literal three passes. Reports the
// time per load and the process's peak resident memory after the runs.
//
// Then the dBase and Paradox readers on their largest legal tables and on
// hostile ones, each with the peak resident memory of its own runs
// (peak_mib): a hostile file must be read or refused in under 2 s and
// 200 MB.
//
//   tables_bench --benchmark_filter='Dbase|Paradox'
#include "tablefixtures.h"
#include "texttablereference.h"

#include "platform/dataset/memorytable.h"
#include "platform/tables/codepage.h"
#include "platform/tables/dbftablereader.h"
#include "platform/tables/paradoxtablereader.h"
#include "testsupport/peakmemory.h"
#include "platform/tables/texttablereader.h"

#include <QRandomGenerator>
#include <QHash>
#include <QTemporaryDir>

#include <shapefil.h>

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

QTemporaryDir& scratch()
{
    static QTemporaryDir dir;
    return dir;
}

// Reads the table once per run; counts the refusals.
void readTable(benchmark::State& state, const QString& path, bool paradox)
{
    orvik::testing::resetPeakMemory();
    int refused = 0;
    for (auto _ : state) {
        MemoryTable t;
        try {
            if (paradox)
                ParadoxTableReader(path, Codepage::cp437()).readInto(t);
            else
                DbfTableReader(path, Codepage::windows1252()).readInto(t);
        } catch (const TableReadError&) {
            ++refused;
        }
        benchmark::DoNotOptimize(t.recordCount());
    }
    state.counters["peak_mib"] = orvik::testing::peakMemoryMiB();
    state.counters["refused"] = double(refused) / double(state.iterations());
}

// 20,000 records with a memo of 200 bytes each.
void DbaseLegal(benchmark::State& state)
{
    static const QString path = [] {
        const QString p = scratch().filePath(QStringLiteral("legal.dbf"));
        std::vector<orvik::testing::DbfRow> rows;
        for (int i = 0; i < 20000; ++i)
            rows.push_back({"Name", i % 100, 1.5, true, QDate(2000, 1, 1), QByteArray(200, char('a' + i % 26))});
        orvik::testing::writeDbf(p, rows, 3);
        return p;
    }();
    readTable(state, path, false);
}

// 20,000 records naming one memo of 1 MB: 1.4 MB of files.
void DbaseEinMemoFuerAlle(benchmark::State& state)
{
    static const QString path = [] {
        const QString p = scratch().filePath(QStringLiteral("geteilt.dbf"));
        orvik::testing::writeDbfSharingOneMemo(p, 20000, 1024 * 1024);
        return p;
    }();
    readTable(state, path, false);
}

// 20,000 records naming the blocks of one memo of 1 MB without end mark.
void DbaseUeberlappendeMemos(benchmark::State& state)
{
    static const QString path = [] {
        const QString p = scratch().filePath(QStringLiteral("ueberlappend.dbf"));
        orvik::testing::writeDbfSharingOneMemo(p, 20000, 1024 * 1024);
        QFile memo(scratch().filePath(QStringLiteral("ueberlappend.dbt")));
        memo.open(QIODevice::ReadWrite);
        memo.resize(memo.size() - 512); // the end mark goes with the last block
        DBFHandle h = DBFOpen(QFile::encodeName(p).constData(), "r+b");
        for (int r = 0; r < 20000; ++r)
            DBFWriteStringAttribute(h, r, 5, QByteArray::number(1 + r % 2000).constData());
        DBFClose(h);
        return p;
    }();
    readTable(state, path, false);
}

const QString& paradoxTable(const char* name)
{
    static QHash<QString, QString> paths;
    QString& p = paths[QLatin1String(name)];
    if (p.isEmpty()) {
        p = scratch().filePath(QLatin1String(name) + QStringLiteral(".db"));
        std::vector<orvik::testing::PxRow> rows;
        for (int i = 0; i < 20000; ++i)
            rows.push_back({"Name", i, 1.5, QDate(2000, 1, 1), true, QByteArray(i % 10 == 0 ? 300 : 8, 'n')});
        orvik::testing::writeParadox(p, rows, 437);
    }
    return p;
}

// 20,000 records, every tenth with a blob of 300 bytes.
void ParadoxLegal(benchmark::State& state) { readTable(state, paradoxTable("legal"), true); }

// The same table with a block chain that loops.
void ParadoxSchleife(benchmark::State& state)
{
    static const bool made = (orvik::testing::loopParadoxChain(paradoxTable("schleife")), true);
    (void)made;
    readTable(state, paradoxTable("schleife"), true);
}

// Its first 144 bytes.
void ParadoxAbgeschnitten(benchmark::State& state)
{
    static const QString path = [] {
        const QString p = scratch().filePath(QStringLiteral("kurz.db"));
        QFile in(paradoxTable("legal"));
        in.open(QIODevice::ReadOnly);
        orvik::testing::writeBytes(p, in.read(144));
        return p;
    }();
    readTable(state, path, true);
}

} // namespace

BENCHMARK(DbaseLegal)->Unit(benchmark::kMillisecond);
BENCHMARK(DbaseEinMemoFuerAlle)->Unit(benchmark::kMillisecond);
BENCHMARK(DbaseUeberlappendeMemos)->Unit(benchmark::kMillisecond);
BENCHMARK(ParadoxLegal)->Unit(benchmark::kMillisecond);
BENCHMARK(ParadoxSchleife)->Unit(benchmark::kMillisecond);
BENCHMARK(ParadoxAbgeschnitten)->Unit(benchmark::kMillisecond);
BENCHMARK(EinDurchgang)->Unit(benchmark::kMillisecond);
BENCHMARK(DreiDurchgaenge)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
