// Reading return workbooks of 100 and 5,000 rows, and refusing a workbook
// whose shared strings repeat an entity in an attribute; each case reports
// its own peak resident memory (peak_mib). A hostile file must be refused
// in under 2 s and 200 MB.
#include "exchange/workbook/workbook.h"
#include "exchange/workbook/workbookerror.h"
#include "testsupport/hostilexml.h"
#include "testsupport/peakmemory.h"
#include "workbookfixtures.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <zip.h>

using namespace orvik;

namespace {

// A return workbook with `rows` data rows of seven grades each.
QString makeBook(QTemporaryDir& dir, int rows, bool xls)
{
    // The data sits on sheet 2 from row 18 down, in columns 2 to 11: running number, "P1", name
    // and seven grades. readAll relies on this layout.
    std::vector<test::FixtureCell> cells;
    for (int r = 0; r < rows; ++r) {
        cells.push_back({2, 18 + r, 2, double(r + 1), {}});
        cells.push_back({2, 18 + r, 3, QStringLiteral("P1"), {}});
        cells.push_back({2, 18 + r, 4, QStringLiteral("Name%1, Vorname").arg(r), {}});
        // Grades stay within 0 to 15: row index 12 and column index 5 give 17 % 16 = 1.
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
    // Reset after the fixture is written, so that building the workbook doesn't count towards the
    // peak of reading it.
    orvik::testing::resetPeakMemory();
    for (auto _ : state) {
        // Opening is part of the measured time, since each iteration reads the file afresh.
        const auto book = Workbook::open(path);
        double sum = 0;
        // Visits all ten cells of a row, text cells included; summing their numbers gives the loop
        // a result that DoNotOptimize can keep alive.
        for (int r = 0; r < rows; ++r)
            for (int c = 2; c <= 11; ++c)
                sum += book->cell(2, 18 + r, c).number;
        benchmark::DoNotOptimize(sum);
    }
    // Counts rows, not cells, so the reported rate is rows per second.
    state.SetItemsProcessed(state.iterations() * rows);
    state.counters["peak_mib"] = orvik::testing::peakMemoryMiB();
}

void BM_ReadXlsx(benchmark::State& state) { readAll(state, false); }
void BM_ReadXls(benchmark::State& state) { readAll(state, true); }

// Builds the archive once outside the timed loop and then measures only how long Workbook::open
// takes to refuse it.
void BM_RefuseEntityInSharedStrings(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bombe.xlsx"));
    const QByteArray shared =
        orvik::testing::withEntityInAttribute("<?xml version=\"1.0\"?>\n<sst><si><t>x</t></si></sst>", "sst", 36000);
    const QByteArray rels = "<Relationships><Relationship Id=\"rId1\" Type=\"x/sharedStrings\" Target=\"sharedStrings.xml\"/>"
                            "</Relationships>";
    const QByteArray workbook = "<workbook><sheets/></workbook>";
    // The entries only point to the byte arrays above, which therefore have to live until
    // zip_close.
    const std::pair<const char*, const QByteArray*> entries[] = {
        {"xl/workbook.xml", &workbook}, {"xl/_rels/workbook.xml.rels", &rels}, {"xl/sharedStrings.xml", &shared}};
    int error = 0;
    zip_t* zip = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    // The final 0 of zip_source_buffer tells libzip not to free the data, which stays owned by the
    // byte arrays.
    for (const auto& [name, data] : entries) // the buffers are read when the archive is closed
        zip_file_add(zip, name, zip_source_buffer(zip, data->constData(), zip_uint64_t(data->size()), 0), 0);
    zip_close(zip);
    orvik::testing::resetPeakMemory();
    int refused = 0;
    for (auto _ : state) {
        try {
            benchmark::DoNotOptimize(Workbook::open(path));
        } catch (const EWorkbookError&) {
            ++refused;
        }
    }
    state.counters["peak_mib"] = orvik::testing::peakMemoryMiB();
    // The share of iterations that ended in EWorkbookError: 1 means every attempt was refused,
    // anything lower that some opened the file.
    state.counters["refused"] = double(refused) / double(state.iterations());
}

} // namespace

BENCHMARK(BM_ReadXlsx)->Arg(100)->Arg(5000);
BENCHMARK(BM_ReadXls)->Arg(100)->Arg(5000);
BENCHMARK(BM_RefuseEntityInSharedStrings)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
