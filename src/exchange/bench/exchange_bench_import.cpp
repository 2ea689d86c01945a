// Case "Einlesen": an exchange file of 300 seeded pupils (guardians,
// addresses, contacts, photos for a third, six year-data records of twelve
// enrolments each) read back into the administration database, every pupil
// found by its ident number and imported as a new pupil. Reports total_s,
// ms per pupil and statements per pupil. Needs the test server (ORVIK_DB_*).
//
//   exchange_bench --benchmark_filter=Einlesen
#include "kolvisexportseed.h"
#include "kolvisfixture.h"
#include "kolvisgenerator.h"

#include "datamodel/applicationdata.h"
#include "datamodel/visquery.h"
#include "exchange/kolvisexport/kolvisxmlmapper.h"
#include "exchange/kolvisread/leseoberflaeche.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QTemporaryDir>

#include <memory>

using namespace orvik;

namespace {

constexpr int kEinlesen = 300;

// Every existing pupil becomes a new one; nothing is asked or shown.
class TNeuAntworten : public ILeseOberflaeche {
public:
    TVorhandenBehandlung SchuelerVorhanden(const TSchueler&, const TXMLSchueler&) override { return vbNeuerSchueler; }
    TJahrgangsdatenBehandlung JahrgangsdatenVorhanden(const TJahrgangsdaten&) override { return jdZusaetzlich; }
    TBestaetigung Frage(const QString&, bool) override { return TBestaetigung::Ja; }
    void Information(const QString& text) override { letzte = text; }
    void Warnung(const QString& text) override { letzte = text; }
    void Fehler(const QString& text) override { letzte = text; }
    QString letzte;
};

class EinleseDatenbank : public test::KolvisFixture {
public:
    EinleseDatenbank()
    {
        SetUp();
        options->AktualisiereDBVersion(3, 12);
        options->SetSchulnummer(QStringLiteral("123"));
        anmelden(QStringLiteral("Verwaltung"), QStringLiteral("geheim"));
        bereit = scratch && scratch->db().isOpen() &&
                 test::SeedKolvisPopulation(scratch->db(), kEinlesen, 2 * kEinlesen, 1613).isEmpty() &&
                 orvik::testing::SeedKolvisSchuljahre(scratch->db(), kEinlesen, 1613).isEmpty() &&
                 ApplicationData().ConnectBenutzer() > 0;
        TKolViSXMLMapper::SetSchemaDatei(QStringLiteral(ORVIK_KOLVIS_XSD));
    }
    ~EinleseDatenbank() override { TearDown(); }
    void TestBody() override {}
    bool bereit = false;
};

void Einlesen(benchmark::State& state)
{
    static std::unique_ptr<EinleseDatenbank> datenbank;
    if (!datenbank)
        datenbank = std::make_unique<EinleseDatenbank>();
    if (!datenbank->bereit) {
        state.SkipWithError("no test server");
        return;
    }
    QList<TtiOID> ids;
    for (int i = 1; i <= kEinlesen; ++i)
        ids << TtiOID(i);
    QTemporaryDir dir;
    const QString datei = dir.filePath(QStringLiteral("einlesen.xml"));
    QString meldung;
    TKolViSXMLMapper::Write(ids, ieaExportNoProgress, false, meldung, datei);
    TNeuAntworten antworten;
    ILeseOberflaeche* vorher = SetLeseOberflaeche(&antworten);
    for (auto _ : state) {
        const qint64 vor = TVisQuery::StatementCount();
        QElapsedTimer uhr;
        uhr.start();
        TKolViSXMLMapper::Read(nullptr, datei);
        const double gesamt = double(uhr.nsecsElapsed());
        if (!antworten.letzte.contains(QStringLiteral("%1 (von %1)").arg(kEinlesen)))
            state.SkipWithError(antworten.letzte.toStdString().c_str());
        state.counters["total_s"] = gesamt / 1e9;
        state.counters["ms_per_pupil"] = gesamt / 1e6 / kEinlesen;
        state.counters["statements_per_pupil"] = double(TVisQuery::StatementCount() - vor) / kEinlesen;
    }
    SetLeseOberflaeche(vorher);
}

} // namespace

BENCHMARK(Einlesen)->Unit(benchmark::kMillisecond)->Iterations(1);
