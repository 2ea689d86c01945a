// Case "Export": every pupil of a seeded KolViS database (1,500 pupils, 3,000
// guardians with addresses and contacts, photos for a third, six year-data
// records of twelve enrolments each) into an exchange file with validation,
// in mode ieaImportProgress as the direct import does. Reports total_s,
// statements and ms per pupil for reading, mapping and validating; the
// argument "einzeln" 1 runs the one-by-one way for comparison. Needs the
// test server (ORVIK_DB_*).
//
//   exchange_bench --benchmark_filter=Export
#include "kolvisexportseed.h"
#include "kolvisfixture.h"
#include "kolvisgenerator.h"

#include "exchange/kolvisexport/kolvisxmlmapper.h"
#include "datamodel/visquery.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QTemporaryDir>

#include <memory>

using namespace orvik;

namespace {

constexpr int kSchueler = 1500;

class ExportDatenbank : public test::KolvisFixture {
public:
    ExportDatenbank()
    {
        SetUp();
        options->AktualisiereDBVersion(3, 12);
        bereit = scratch && scratch->db().isOpen() &&
                 test::SeedKolvisPopulation(scratch->db(), kSchueler, 2 * kSchueler, 1612).isEmpty() &&
                 orvik::testing::SeedKolvisSchuljahre(scratch->db(), kSchueler, 1612).isEmpty();
        TKolViSXMLMapper::SetSchemaDatei(QStringLiteral(ORVIK_KOLVIS_XSD));
    }
    ~ExportDatenbank() override { TearDown(); }
    void TestBody() override {}
    bool bereit = false;
};

std::unique_ptr<ExportDatenbank> g_datenbank;

void Export(benchmark::State& state)
{
    if (!g_datenbank)
        g_datenbank = std::make_unique<ExportDatenbank>();
    if (!g_datenbank->bereit) {
        state.SkipWithError("no test server");
        return;
    }
    TKolViSXMLMapper::SetWeg(state.range(0) ? TKolViSXMLMapper::TWeg::Einzeln : TKolViSXMLMapper::TWeg::Gebuendelt);
    QList<TtiOID> ids;
    for (int i = 1; i <= kSchueler; ++i)
        ids << TtiOID(i);
    QTemporaryDir dir;
    for (auto _ : state) {
        TKolViSXMLMapper::Zeiten() = {};
        const qint64 vor = TVisQuery::StatementCount();
        QElapsedTimer uhr;
        uhr.start();
        QString meldung;
        TKolViSXMLMapper::Write(ids, ieaImportProgress, true, meldung, dir.filePath(QStringLiteral("export.xml")));
        const double gesamt = double(uhr.nsecsElapsed());
        if (meldung.isEmpty())
            state.SkipWithError("the export failed its check");
        const TKolViSXMLMapper::TZeiten& z = TKolViSXMLMapper::Zeiten();
        state.counters["total_s"] = gesamt / 1e9;
        state.counters["statements"] = double(TVisQuery::StatementCount() - vor);
        state.counters["read_ms_per_pupil"] = double(z.lesenNs) / 1e6 / kSchueler;
        state.counters["map_ms_per_pupil"] = double(z.abbildenNs) / 1e6 / kSchueler;
        state.counters["validate_ms_per_pupil"] = double(z.pruefenNs) / 1e6 / kSchueler;
    }
    TKolViSXMLMapper::SetWeg(TKolViSXMLMapper::TWeg::Gebuendelt);
}

BENCHMARK(Export)->Arg(0)->Arg(1)->ArgName("einzeln")->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

void EndeExportBenchmark() { g_datenbank.reset(); }
