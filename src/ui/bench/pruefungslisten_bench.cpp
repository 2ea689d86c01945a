// The notices of the written exam results for 150 pupils (the example
// year group cloned): composing TB, laying out and rendering to PDF (pages
// per second), and the exam-result list with its lookups in hash maps
// against a locate per lookup. Needs the test server (ORVIK_DB_*).
#include "dm_fixture.h"

#include "data/tmptable.h"
#include "platform/reports/report.h"
#include "reports/ergueberreport.h"
#include "reports/functions.h"
#include "reports/schmitteilreport.h"
#include "platform/util/fehlersammler.h"

#include <QBuffer>
#include <QGuiApplication>

#include <benchmark/benchmark.h>

using namespace orvik;
using namespace orvik::testing;

namespace {

// Builds the 150-pupil year group once in its constructor and records in ok whether that worked. A
// server that isn't configured leaves ok false, as does a wrong pupil count at the end, so
// schueler() has one flag to test before it hands the fixture out.
struct VieleSchueler {
    VieleSchueler()
    {
        tools = std::make_unique<ToolsFixture>();
        if (!tools->server.isConfigured())
            return;
        tools->beispielJahrgang();
        db = DbConnection::add(tools->names.stem() + QStringLiteral("_bench"), rootDbServer(tools->server),
                               tools->names.jahrgangDBName(1612));
        DbConnection::open(db);
        QSqlQuery q(db);
        // Every original row gets the same three check values that the INSERT below writes into
        // the clones as 1, 7, 1, so originals and clones don't differ in them.
        q.exec(QStringLiteral("UPDATE schueler SET Ueberprueft = 1, ErfuellteBedingungen = 7, DatenKomplett = 1"));
        // With 44 originals, the rounds add 44, 44 and 18 clones: 44 + 44 + 44 + 18 = 150. The
        // prefix c1, c2 or c3 keeps the new pupil numbers distinct, and NOT LIKE 'c%' keeps a
        // later round from cloning earlier clones.
        for (int k = 1; k <= 3; ++k) {
            const QString p = QStringLiteral("'c%1'").arg(k);
            q.exec(QStringLiteral("INSERT INTO schueler (SchuelerNr, Nachname, Vorname, Geburtsdatum, Tutor, Ueberprueft, "
                                  "ErfuellteBedingungen, DatenKomplett, VOGO, Block1, Block2, GesamtPunkte, Durchschnitt) "
                                  "SELECT CONCAT(%1, SchuelerNr), Nachname, Vorname, Geburtsdatum, Tutor, 1, 7, 1, VOGO, "
                                  "Block1, Block2, GesamtPunkte, Durchschnitt FROM schueler WHERE SchuelerNr NOT LIKE 'c%' "
                                  "ORDER BY SchuelerNr LIMIT %2").arg(p).arg(k < 3 ? 44 : 18));
            // Courses are copied for all originals in each round, without the LIMIT used for the
            // pupils. In round 3 this also creates courses for the 26 pupils (44 - 18) who weren't
            // cloned.
            q.exec(QStringLiteral("INSERT INTO pkurse (SchuelerNr, Kennung, KursTyp, Fach, PGR, Klausur, Mdl, MdlPruefungsArt, "
                                  "SemDurchschnitt, Mehrfach) SELECT CONCAT(%1, SchuelerNr), Kennung, KursTyp, Fach, PGR, "
                                  "Klausur, Mdl, MdlPruefungsArt, SemDurchschnitt, Mehrfach FROM pkurse "
                                  "WHERE SchuelerNr NOT LIKE 'c%'").arg(p));
        }
        // Removes the courses whose pupil doesn't exist, which includes the surplus from round 3.
        q.exec(QStringLiteral("DELETE P FROM pkurse P LEFT JOIN schueler S ON S.SchuelerNr = P.SchuelerNr WHERE S.SchuelerNr IS NULL"));
        q.exec(QStringLiteral("SELECT COUNT(*) FROM schueler"));
        ok = q.next() && q.value(0).toInt() == 150;
        TFunctions::Register();
    }
    // Declared before db, so on destruction the db handle goes first and the fixture after it.
    std::unique_ptr<ToolsFixture> tools;
    QSqlDatabase db;
    bool ok = false;
};

// The fixture is a function-local static: the first benchmark that calls this pays for the
// cloning, outside its timed loop, and the later ones share the same database. On null the state
// is already marked as skipped, and the caller has to return without running its loop.
VieleSchueler* schueler(benchmark::State& state)
{
    static VieleSchueler s;
    if (!s.ok) {
        state.SkipWithError("no test server or the clone failed");
        return nullptr;
    }
    return &s;
}

// The notices' template over the composed tables, as the report front offers them.
struct Mitteilungen {
    // The report keeps pointers to tables owned by r, and both callbacks capture this. So r is
    // declared before report and outlives it, and an object of this type must stay where it was
    // constructed.
    explicit Mitteilungen(const QSqlDatabase& db) : r(db, {})
    {
        r.BuildTable(1, QString());
        report.loadFromFile(QStringLiteral(ORVIK_STANDARD_LAYOUTS "/SchMitteilReport.fr3"));
        report.addDataset(&r.TB(), QStringLiteral("TB"));
        report.addDataset(r.SchuelerTable, QStringLiteral("SchuelerTable"));
        report.addUserDataset(QStringLiteral("Bericht"));
        report.convertNulls = false;
        r.SetWert(QStringLiteral("AbgabeZeitpunkt"), QStringLiteral("15.04.2019, 12:00 Uhr"));
        r.SetWert(QStringLiteral("UnterschreibDatum"), QStringLiteral("10.04.2019"));
        r.SetWert(QStringLiteral("Schulleiter1"), QStringLiteral("Der Schulleiter"));
        r.SetWert(QStringLiteral("SchulleiterAnrede"), QStringLiteral("An den Schulleiter!"));
        report.onGetValue = [this](const QString& n, QVariant& v) { return r.GetValue(n, v); };
        // When the report moves to another TB row, r is placed on the same pupil, so that values
        // fetched through onGetValue belong to the notice being laid out. Row changes of other
        // sources such as SchuelerTable are ignored.
        report.onRowChanged = [this](ReportDataSource& src) {
            QVariant nr;
            QMetaType::Type t;
            if (src.userName() == u"TB" && src.value(QStringLiteral("SchuelerNr"), nr, t))
                r.Positioniere(nr.toString());
        };
    }
    TSchMitTeilReport r;
    Report report;
};

void BM_MitteilungenZusammenstellen(benchmark::State& state)
{
    VieleSchueler* s = schueler(state);
    if (!s)
        return;
    // Constructed outside the loop, so the time covers BuildTable alone, repeated on the same
    // object.
    TSchMitTeilReport r(s->db, {});
    for (auto _ : state)
        r.BuildTable(1, QString());
    state.counters["Schueler"] = r.TB().recordCount();
}
BENCHMARK(BM_MitteilungenZusammenstellen)->Unit(benchmark::kMillisecond);

void BM_MitteilungenLayout(benchmark::State& state)
{
    VieleSchueler* s = schueler(state);
    if (!s)
        return;
    Mitteilungen m(s->db);
    int seiten = 0;
    for (auto _ : state) {
        // Drops the pages of the previous pass, so each iteration lays out the whole set again.
        m.report.clearPrepared();
        seiten += int(m.report.prepare().pages.size());
    }
    // kIsRate divides the sum over all iterations by the measured time: 4 passes of 150 pages in 2
    // seconds would show 300.
    state.counters["Seiten/s"] = benchmark::Counter(seiten, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_MitteilungenLayout)->Unit(benchmark::kMillisecond);

void BM_MitteilungenPdf(benchmark::State& state)
{
    VieleSchueler* s = schueler(state);
    if (!s)
        return;
    Mitteilungen m(s->db);
    // Layout happens once before the loop, so only the export is timed. The page count can't
    // change between iterations and is simply added per pass.
    const int seiten = int(m.report.prepare().pages.size());
    int gesamt = 0;
    for (auto _ : state) {
        // A new buffer per iteration keeps the output of one export from piling up on the last.
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        m.report.exportPdf(&out);
        gesamt += seiten;
    }
    state.counters["Seiten/s"] = benchmark::Counter(gesamt, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_MitteilungenPdf)->Unit(benchmark::kMillisecond);

// Shared body of the two list benchmarks. They differ only in HashSuche, which is set before the
// first BuildTable, so the gap between their times comes from the lookup method.
void ergebnisListe(benchmark::State& state, bool hash)
{
    VieleSchueler* s = schueler(state);
    if (!s)
        return;
    TErgUebersReport r(s->db, {});
    r.HashSuche = hash;
    TFehlerSammler fehler;
    for (auto _ : state)
        r.BuildTable(TErgUebersReport::BestandenListe, false, fehler);
}
void BM_ErgebnislisteHash(benchmark::State& state) { ergebnisListe(state, true); }
void BM_ErgebnislisteLocate(benchmark::State& state) { ergebnisListe(state, false); }
BENCHMARK(BM_ErgebnislisteHash)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ErgebnislisteLocate)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // The application object must exist before fonts and layout are used. The static fixture is
    // created only once a benchmark runs, thus after this line.
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
