#include "exchange/workbook/workbook.h"
#include "workbookfixtures.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace orvik;

namespace {

// A return workbook with `rows` data rows of seven grades each.
QString makeBook(QTemporaryDir& dir, int rows, bool xls)
{
    std::vector<test::FixtureCell> cells;
    for (int r = 0; r < rows; ++r) {
        cells.push_back({2, 18 + r, 2, double(r + 1), {}});
        cells.push_back({2, 18 + r, 3, QStringLiteral("P1"), {}});
        cells.push_back({2, 18 + r, 4, QStringLiteral("Name%1, Vorname").arg(r), {}});
        for (int c = 0; c < 7; ++c)
            cells.push_back({2, 18 + r, 5 + c, double((r + c) % 16), {}});
    }
    const QString path = dir.filePath(xls ? QStringLiteral("b.xls") : QStringLiteral("b.xlsx"));
    if (xls)
        test::writeXls(path, 3, cells);
    else
        test::writeXlsx(path, 3, cells);
    return path;
}

void readAll(benchmark::State& state, bool xls)
{
    QTemporaryDir dir;
    const int rows = int(state.range(0));
    const QString path = makeBook(dir, rows, xls);
    for (auto _ : state) {
        const auto book = Workbook::open(path);
        double sum = 0;
        for (int r = 0; r < rows; ++r)
            for (int c = 2; c <= 11; ++c)
                sum += book->cell(2, 18 + r, c).number;
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * rows);
}

void BM_ReadXlsx(benchmark::State& state) { readAll(state, false); }
void BM_ReadXls(benchmark::State& state) { readAll(state, true); }

} // namespace

BENCHMARK(BM_ReadXlsx)->Arg(100)->Arg(5000);
BENCHMARK(BM_ReadXls)->Arg(100)->Arg(5000);
BENCHMARK_MAIN();
