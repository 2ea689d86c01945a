// The grade-file read-back on its largest legal file (every grade table at
// the row cap) and on hostile files (a view named like a table, a huge row
// count, an oversized file): time per read and the process's peak memory.
#include "platform/gradefile/gradefile.h"
#include "platform/gradefile/gradefileerror.h"
#include "platform/gradefile/gradefilereader.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

#include <sys/resource.h>

using namespace orvik;

namespace {

enum Case { Legal, View, HugeCount, Oversized };

QString make(const QTemporaryDir& dir, Case c)
{
    const QString path = dir.filePath(QStringLiteral("f%1.adb").arg(int(c)));
    if (c == Oversized) {
        QFile f(path);
        if (f.open(QIODevice::WriteOnly))
            f.resize(GradeFileReader::kMaxFileBytes + 1);
        return path;
    }
    GradeFile f;
    f.setDatabase(path);
    f.setKey(QStringLiteral("BENCH"));
    f.setCreateMissing(true);
    f.connect();
    f.begin();
    f.runCreateScript();
    // the huge count stays under the size cap, so that the row cap refuses it
    for (const char* t : {"sld", "leistg11", "leistvorkurse"}) {
        const int rows = c != HugeCount ? GradeFileReader::kMaxRows : t == QLatin1String("sld") ? 500000 : 0;
        f.exec(QStringLiteral("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c LIMIT %1) "
                              "INSERT INTO %2 (SchuelerNr, ID, Fach, Leistung1, Leistung2) "
                              "SELECT substr('0000' || (x % 2000), -5), x, 'D', x % 16, (x + 7) % 16 FROM c;")
                   .arg(rows)
                   .arg(QLatin1String(t))
                   .toUtf8()
                   .constData());
    }
    if (c == View)
        f.exec("DROP TABLE sld; CREATE VIEW sld AS WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c) "
               "SELECT x AS ID, 1 AS Leistung1, 1 AS Leistung2, 1 AS Leistung3, 1 AS Leistung4 FROM c;");
    f.commit();
    return path;
}

void BM_ReadBack(benchmark::State& state)
{
    static QTemporaryDir dir;
    const Case c = Case(state.range(0));
    const QString path = make(dir, c);
    size_t rows = 0;
    int refused = 0;
    for (auto _ : state) {
        try {
            GradeFile f;
            GradeFileReader::open(f, path, QStringLiteral("BENCH"));
            GradeFileReader r(f);
            rows = r.read(QStringLiteral("sld"), 4).size() + r.read(QStringLiteral("leistg11"), 2).size()
                   + r.read(QStringLiteral("leistvorkurse"), 2).size();
        } catch (const EGradeFileError&) {
            ++refused;
        }
    }
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    state.counters["rows"] = double(rows);
    state.counters["refused"] = double(refused) / double(state.iterations());
    state.counters["peak_rss_mb"] = double(u.ru_maxrss) / 1024.0;
    state.counters["file_mb"] = double(QFile(path).size()) / (1024.0 * 1024.0);
}
// hostile files first, so that the peak memory of each is its own or the earlier one's
BENCHMARK(BM_ReadBack)->Arg(Oversized)->Arg(View)->Arg(HugeCount)->Arg(Legal)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
