// Case "CSVPruefung": the check of a seeded CSV file of 2,000 pupils with
// addresses, contacts, two guardians and languages, every value column
// converted through its list; the pupil's schema check uses the cached
// schema. Needs the test server (ORVIK_DB_*).
//
//   exchange_bench --benchmark_filter=CSV
#include "kolvisfixture.h"

#include "exchange/csvimport/csvfelder.h"
#include "exchange/csvimport/csvimport.h"
#include "exchange/csvimport/csvwertzuordnung.h"
#include "exchange/kolvisexport/kolvisxmlmapper.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <memory>

using namespace orvik;

namespace {

constexpr int kZeilen = 2000;

// Stands in for the user interface so that the check runs unattended. Hints are dropped, and a
// request to assign values is answered by running both automatic assignments and returning true.
struct StilleOberflaeche : ICSVImportOberflaeche {
    void Hinweis(const QString&) override {}
    bool WertDialog(TCSVWertZuordnung& z) override
    {
        z.AutoZuordnungAehnlich();
        z.AutoZuordnung();
        return true;
    }
};

// Uses the test fixture outside the test runner. Nothing calls SetUp and TearDown here, so
// constructor and destructor do it, and TestBody exists only because the class could not be
// instantiated without it.
class CSVDatenbank : public test::KolvisFixture {
public:
    CSVDatenbank()
    {
        SetUp();
        // Without an open database the constructor stops here and bereit stays false, which the
        // benchmark checks before it touches the file.
        bereit = scratch && scratch->db().isOpen();
        if (!bereit)
            return;
        // Adds rows for values that occur in the generated file, such as "evangelisch", "Englisch"
        // and "Französisch", so that these columns can be converted.
        exec("INSERT INTO konfession (Id, Kennzahl, Bezeichnung) VALUES (9, '0', 'ohne Angabe'), (10, '01', 'evangelisch')");
        exec("INSERT INTO landiso (Id, LandId, Code, Bezeichnung) VALUES (20, 1, 'DE', 'Deutschland')");
        exec("INSERT INTO schule (Id, Name) VALUES (1, 'Gymnasium Nord')");
        exec("INSERT INTO fach (Id, Bezeichnung, Kennzahl, Kategorie, Ausgewaehlt) VALUES (100, 'Englisch', 'EN', 1, 1), "
             "(101, 'Französisch', 'FR', 1, 1)");
        // The path is set on the class, not on an object, so it outlives this constructor and the
        // destructor has to reset it.
        TKolViSXMLMapper::SetSchemaDatei(QStringLiteral(ORVIK_KOLVIS_XSD));
        // A fixed seed produces the same file each time, which keeps runs comparable.
        QRandomGenerator zufall(63);
        QByteArray text = "Name;Vorname;G;Geb;Konf;Str;PLZ;Ort;Tel;Mail;V1N;V1V;V1A;V2N;V2V;S1;S2\r\n";
        for (int i = 0; i < kZeilen; ++i) {
            // Postal code and town come from the same number, so they agree: 7 gives 30007 and
            // Ort7. The 2,000 pupils share 40 towns at most.
            const int ort = int(zufall.bounded(40));
            // Row 100 starts with Name100, Vor3 and the birth date 17.5.2010. Days end at 28, so
            // the date exists in every month. The fields must stay in the order of the header
            // line.
            text += QStringLiteral("Name%1;Vor%2;%3;%4.%5.2010;%6;Weg %1;%7;Ort%8;0511 %1;s%1@example.org;Name%1;Eltern;"
                                   "Mutter;Name%1;Zweit;Englisch;%9\r\n")
                        .arg(i)
                        .arg(i % 97)
                        .arg(zufall.bounded(2) ? "w" : "m")
                        .arg(1 + i % 28)
                        .arg(1 + i % 12)
                        .arg(zufall.bounded(3) ? "evangelisch" : "")
                        .arg(30000 + ort)
                        .arg(ort)
                        .arg(zufall.bounded(2) ? "Französisch" : "")
                        .toUtf8();
        }
        datei = dir.filePath(QStringLiteral("schueler.csv"));
        QFile f(datei);
        // Counts as ready only if the whole text was accepted, so a short write skips the
        // benchmark instead of measuring a smaller file.
        bereit = f.open(QIODevice::WriteOnly) && f.write(text) == text.size();
    }
    ~CSVDatenbank() override
    {
        TKolViSXMLMapper::SetSchemaDatei(QString());
        TearDown();
    }
    void TestBody() override {}
    bool bereit = false;
    QTemporaryDir dir;
    QString datei;
};

// Created on the first run of the benchmark, so a run filtered to other cases does not open the
// database for it.
std::unique_ptr<CSVDatenbank> g_csv;

void CSVPruefung(benchmark::State& state)
{
    if (!g_csv)
        g_csv = std::make_unique<CSVDatenbank>();
    if (!g_csv->bereit) {
        state.SkipWithError("no test server");
        return;
    }
    StilleOberflaeche ui;
    TCSVImport import(ui);
    import.Lese(g_csv->datei);
    import.SetMappingFilename(g_csv->dir.filePath(QStringLiteral("zuordnung.txt")));
    // Pairs the position of a target field with the name of the CSV column to be placed on it.
    const QList<std::pair<int, const char*>> zuordnung = {
        {0, "Name"},  {1, "Vorname"}, {3, "G"},   {4, "Geb"},   {9, "Konf"},  {13, "Str"}, {14, "PLZ"}, {15, "Ort"},
        {19, "Tel"},  {22, "Mail"},   {23, "V1N"}, {24, "V1V"}, {36, "V1A"}, {37, "V2N"}, {38, "V2V"}, {51, "S1"},
        {52, "S2"}};
    for (const auto& [pos, spalte] : zuordnung)
        import.Ablegen(pos, QString::fromLatin1(spalte));
    import.WerteListe(wlVerantwArt).Setze(QStringLiteral("Mutter"), QStringLiteral("vaMutter"));
    import.WerteListe(wlGeschlecht).Setze(QStringLiteral("w"), QStringLiteral("gWeiblich"));
    import.WerteListe(wlGeschlecht).Setze(QStringLiteral("m"), QStringLiteral("gMaennlich"));
    // Only the check is timed; reading the file and assigning columns and values happen before the
    // loop.
    for (auto _ : state) {
        import.Pruefen();
        benchmark::DoNotOptimize(import.SchuelerListeTemp().Count());
    }
    state.counters["pupils"] = import.SchuelerListeTemp().Count();
    // Messages are shown next to the time because a run that rejects rows does different work. The
    // label holds the start of the first one.
    state.counters["messages"] = import.Meldungen().Count();
    if (import.Meldungen().Count() > 0)
        state.SetLabel(import.Meldungen().GetItems(0)->Meldung().left(200).toStdString());
}

} // namespace

// Limited to one iteration, so the time is that of a single first check and not an average.
BENCHMARK(CSVPruefung)->Unit(benchmark::kMillisecond)->Iterations(1);
