// Grade-file export and import on the example year group grown by a seeded
// part (250 pupils with 40 course rows each, 100 teachers, class-teaching and
// pre-course rows): export of all files (time per file, statements), the key
// derivation of one file alone, the literal per-pupil export of one teacher,
// and the import of 100 edited files. Needs the test server (ORVIK_DB_*).
#include "markelofixture.h"

#include "exchange/markelo/markeloexport.h"
#include "exchange/markelo/markeloimport.h"
#include "exchange/testing/markeloseed.h"
#include "platform/gradefile/gradefilename.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>

using namespace orvik;
using namespace orvik::testing;

namespace {

// The fixture's set-up outside GoogleTest.
class Jahrgang : public MarkeloTest {
public:
    Jahrgang()
    {
        SetUp();
        bereit = ctx.db.isOpen() && markeloSeed(ctx.db, 250, 40, 100, 17).isEmpty();
    }
    ~Jahrgang() override { TearDown(); }
    void TestBody() override {}
    using MarkeloTest::ctx;
    using MarkeloTest::folder;
    using MarkeloTest::jgFolder;
    using MarkeloTest::password;
    bool bereit = false;
};

Jahrgang& jahrgang()
{
    static Jahrgang j;
    return j;
}

void BM_Export(benchmark::State& state)
{
    Jahrgang& j = jahrgang();
    if (!j.bereit) {
        state.SkipWithError("no test server");
        return;
    }
    j.ctx.answers.clear();
    int files = 0, statements = 0;
    qint64 ms = 0;
    for (auto _ : state) {
        for (int i = 0; i < 200; ++i)
            j.ctx.answers.push_back(DlgAntwort::JaAlle);
        QElapsedTimer t;
        t.start();
        TMarkeloExport exp(j.ctx);
        const auto r = exp.run(j.folder.path());
        ms += t.elapsed();
        files += r.written;
        statements = exp.statements();
    }
    state.counters["files"] = double(files) / double(state.iterations());
    state.counters["statements"] = statements;
    state.counters["ms_per_file"] = files ? double(ms) / files : 0.0;
}
BENCHMARK(BM_Export)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_KeyDerivationPerFile(benchmark::State& state)
{
    // an existing file: opening it derives the key before the first page is read
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("k.adb"));
    {
        GradeFile f;
        f.setDatabase(path);
        f.setKey(QStringLiteral("ABCDEFGH12"));
        f.setCreateMissing(true);
        f.connect();
        f.runCreateScript();
    }
    for (auto _ : state) {
        GradeFile f;
        f.setDatabase(path);
        f.setKey(QStringLiteral("ABCDEFGH12"));
        f.connect();
        f.disconnect();
    }
}
BENCHMARK(BM_KeyDerivationPerFile)->Unit(benchmark::kMillisecond);

void BM_LiteralPerPupilExportOfOneTeacher(benchmark::State& state)
{
    Jahrgang& j = jahrgang();
    if (!j.bereit) {
        state.SkipWithError("no test server");
        return;
    }
    QTemporaryDir dir;
    const QString pw = j.password(QStringLiteral("T001"));
    for (auto _ : state) {
        QFile::remove(dir.filePath(QStringLiteral("r.adb")));
        markeloReferenzExport(j.ctx.db, QStringLiteral("T001"), dir.filePath(QStringLiteral("r.adb")), pw);
    }
}
BENCHMARK(BM_LiteralPerPupilExportOfOneTeacher)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_ImportOf100EditedFiles(benchmark::State& state)
{
    Jahrgang& j = jahrgang();
    if (!j.bereit) {
        state.SkipWithError("no test server");
        return;
    }
    int statements = 0, files = 0, rows = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < 200; ++i)
            j.ctx.answers.push_back(DlgAntwort::JaAlle);
        TMarkeloExport(j.ctx).run(j.folder.path());
        // every teacher raises each first grade by one where it can
        for (int t = 1; t <= 100; ++t) {
            const QString k = QStringLiteral("T%1").arg(t, 3, 10, QLatin1Char('0'));
            const QString neu = QDir(j.jgFolder()).filePath(GradeFileName(k, GradeFileState::New));
            GradeFile g;
            g.setDatabase(neu);
            g.setKey(j.password(k));
            g.connect();
            g.exec("UPDATE sld SET Leistung1 = (Leistung1 + 1) % 16 WHERE Leistung1 IS NOT NULL;");
            g.disconnect();
            QFile::remove(QDir(j.jgFolder()).filePath(GradeFileName(k, GradeFileState::ReadBack)));
            QFile::rename(neu, QDir(j.jgFolder()).filePath(GradeFileName(k, GradeFileState::Edited)));
        }
        state.ResumeTiming();
        TMarkeloImport imp(j.ctx);
        const auto r = imp.run(j.folder.path());
        statements = imp.statements();
        files = r.filesRead;
        rows = r.rowsUpdated;
    }
    state.counters["files"] = files;
    state.counters["statements"] = statements;
    state.counters["rows_updated"] = rows;
}
BENCHMARK(BM_ImportOf100EditedFiles)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
