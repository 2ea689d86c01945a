// The grade overview of the introductory phase on a class grown to 250
// pupils: the table built from one run of each grade query, grouped by
// pupil, against both queries opened again for every pupil. Needs the test
// server (ORVIK_DB_*).
#include "dm_fixture.h"

#include "domain/abitypes.h"
#include "reports/leistg11uebersreport.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

using namespace orvik;
using namespace orvik::testing;

namespace {

// Test data for both benchmarks: opens the example year group and multiplies class 11a inside it.
// Without a configured server the constructor returns early and ok stays false, which klasse()
// turns into a skipped benchmark.
struct GrosseKlasse {
    GrosseKlasse()
    {
        tools = std::make_unique<ToolsFixture>();
        if (!tools->server.isConfigured())
            return;
        tools->beispielJahrgang();
        db = DbConnection::add(tools->names.stem() + QStringLiteral("_bench"), rootDbServer(tools->server),
                               tools->names.jahrgangDBName(1612));
        DbConnection::open(db);
        QSqlQuery q(db);
        for (int k = 1; k <= 30; ++k) {
            // The prefix carries its own SQL quotes: in round 3 it is 'c3', so pupil 17 is copied
            // as c317.
            const QString p = QStringLiteral("'c%1'").arg(k);
            // Excluding numbers that start with c copies only the original pupils, so the class
            // grows linearly instead of doubling. With 20 originals, round 12 gives 20 * 13 = 260
            // and ends the loop.
            q.exec(QStringLiteral("INSERT INTO schueler (SchuelerNr, Nachname, Vorname, Geburtsdatum, Klasse11) "
                                  "SELECT CONCAT(%1, SchuelerNr), Nachname, Vorname, Geburtsdatum, Klasse11 FROM schueler "
                                  "WHERE Klasse11 = '11a' AND SchuelerNr NOT LIKE 'c%'").arg(p));
            // The copied grades get the same prefix as the pupil, which keeps them joined to the
            // copy.
            q.exec(QStringLiteral("INSERT INTO leistg11 (SchuelerNr, Fach, SortKey, Von, Bis, Leistung1, Leistung2) "
                                  "SELECT CONCAT(%1, L.SchuelerNr), Fach, SortKey, Von, Bis, Leistung1, Leistung2 "
                                  "FROM leistg11 L JOIN schueler S ON S.SchuelerNr = L.SchuelerNr "
                                  "WHERE S.Klasse11 = '11a' AND L.SchuelerNr NOT LIKE 'c%'").arg(p));
            // Only rows with Elfer = 1 are copied.
            q.exec(QStringLiteral("INSERT INTO sld (SchuelerNr, Elfer, Fach, Von, Bis, Kurs, Funktion, Art, Leistung1, Leistung2) "
                                  "SELECT CONCAT(%1, L.SchuelerNr), Elfer, Fach, Von, Bis, Kurs, Funktion, Art, Leistung1, "
                                  "Leistung2 FROM sld L JOIN schueler S ON S.SchuelerNr = L.SchuelerNr "
                                  "WHERE S.Klasse11 = '11a' AND L.Elfer = 1 AND L.SchuelerNr NOT LIKE 'c%'").arg(p));
            // Counts originals and copies together. The 30 rounds are an upper limit: 8 originals
            // would end at 8 * 31 = 248, below the target.
            q.exec(QStringLiteral("SELECT COUNT(*) FROM schueler WHERE Klasse11 = '11a'"));
            if (q.next() && q.value(0).toInt() >= 250)
                break;
        }
        ok = true;
    }
    std::unique_ptr<ToolsFixture> tools;
    QSqlDatabase db;
    bool ok = false;
};

// The static is built on the first call, before any timed loop, and then shared, so both
// benchmarks measure the same data.
GrosseKlasse* klasse(benchmark::State& state)
{
    static GrosseKlasse k;
    if (!k.ok) {
        state.SkipWithError("no test server");
        return nullptr;
    }
    return &k;
}

// The report and its filters are set up once outside the loop, so only the build call is timed.
// Each iteration builds again on the same report object.
template <class Build>
void tabelle(benchmark::State& state, Build build)
{
    GrosseKlasse* k = klasse(state);
    if (!k)
        return;
    TLeistg11UebersReport r(k->db, [](const QString&) { return true; });
    r.klasse = QStringLiteral("11a");
    r.semFilter = 2;
    r.kafilter = {kaNormal, kaProjekt, kaFachpraxis};
    r.wffilter = {wfNormal, wfWahlfach, wfWahlpflichtfach};
    for (auto _ : state)
        build(r);
}

void BM_TabelleGruppiert(benchmark::State& state)
{
    tabelle(state, [](TLeistg11UebersReport& r) { r.BuildTable(); });
}
BENCHMARK(BM_TabelleGruppiert)->Unit(benchmark::kMillisecond);

// Uses the same class and filters as the grouped variant, so the two times can be compared
// directly.
void BM_TabelleJeSchueler(benchmark::State& state)
{
    tabelle(state, [](TLeistg11UebersReport& r) { r.BuildTableJeSchueler(); });
}
BENCHMARK(BM_TabelleJeSchueler)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Qt's SQL drivers are plugins and need an application object, so it must exist before the
    // first benchmark opens the database.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
