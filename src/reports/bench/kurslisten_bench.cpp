// The data of the planner printouts and exam-group lists on the example
// year group cloned to 250 pupils, in ms per list. Needs the test server
// (ORVIK_DB_*). The topic overview runs with its index and, for comparison,
// with a locate and scan per row and half-year.
#include "benchjahrgang.h"

#include "../../planner/tests/kwbau.h"

#include "data/abiquery.h"
#include "data/multiquery.h"
#include "domain/abitypes.h"
#include "platform/dataset/memorytable.h"
#include "platform/db/dbconnection.h"
#include "platform/util/fehlersammler.h"
#include "reports/kurslistereport.h"
#include "reports/kwbelegmatrixreport.h"
#include "reports/leistungsuebersreport.h"
#include "reports/pgranzlistereport.h"
#include "reports/pgrlistereport.h"
#include "reports/schuelerthemenreport.h"
#include "reports/wahlmitteilreport.h"
#include "reports/wahluebersreport.h"
#include "testsupport/rootdbserver.h"
#include "testsupport/testserver.h"

#include <QGuiApplication>
#include <QSqlQuery>

#include <benchmark/benchmark.h>

using namespace orvik;
using namespace orvik::testing;

namespace {

// The fixed filter sets of the lists below. All are QSet<int>, so the compiler does not notice
// swapped arguments: Vorbereiten of TKursListeReport takes wf before ka, that of TWahlUebersReport
// ka before wf.
const QSet<int> ka{kaNormal, kaFachpraxis};
const QSet<int> wf{wfNormal, wfSportTheorie, wfWahlfach, wfWahlpflichtfach};
const QSet<int> alleKennungen{PLK1, PLK2, PP3, PP4, PP4Ersatz, PGK, pkP1, pkP2, pkP3, pkP4, pkP5, pkPErsatz, pkOhne};

// Copies the rows whose number starts with 12 five times, with the prefixes 1 to 5 (1234 becomes
// 11234, 21234 and so on), then keeps the first 250 pupils by number. The benchmarks here share
// this one database, so a list must not change its rows.
BenchJahrgang* jahrgang(benchmark::State& state)
{
    return benchJahrgang(state, [] {
        return BenchJahrgang(QStringLiteral("_kbench"), {"schueler", "sld", "pkurse"}, QStringLiteral("SchuelerNr LIKE '12%'"),
                             false, 5, 250);
    });
}

// Times f, which gets the open database and returns a row count. The year group is built before
// the loop and stays out of the measured time; the counters show the count of the last iteration.
template <typename F>
void liste(benchmark::State& state, F&& f)
{
    BenchJahrgang* j = jahrgang(state);
    // The benchmark is already marked as skipped here, so a plain return is enough.
    if (!j)
        return;
    int zeilen = 0;
    for (auto _ : state)
        zeilen = f(j->db);
    state.counters["Zeilen"] = zeilen;
    state.counters["Schueler"] = j->schueler;
}

void BM_KursListe(benchmark::State& state)
{
    liste(state, [](const QSqlDatabase& db) {
        // The report is made anew in each iteration, so its construction is part of the time and
        // no state of the object carries over to the next run.
        TKursListeReport r(db, nullptr);
        return r.Vorbereiten({}, {1, 2, 3, 4}, {}, true, TKursListeReport::nachKurskuerzel, wf, ka, alleKennungen)
            .recordCount();
    });
}
BENCHMARK(BM_KursListe)->Unit(benchmark::kMillisecond);

void BM_WahlMitteil(benchmark::State& state)
{
    liste(state, [](const QSqlDatabase& db) {
        TWahlMitteilReport r(db, nullptr);
        return r.Vorbereiten({}, false, true, true, {}, wf, ka, {1, 2, 3, 4}).recordCount();
    });
}
BENCHMARK(BM_WahlMitteil)->Unit(benchmark::kMillisecond);

void BM_WahlUebers(benchmark::State& state)
{
    liste(state, [](const QSqlDatabase& db) {
        TWahlUebersReport r(db, nullptr);
        return r.Vorbereiten(false, 3, ka, wf).recordCount();
    });
}
BENCHMARK(BM_WahlUebers)->Unit(benchmark::kMillisecond);

// Arg 1: the locate and scan of the valence table instead of the index.
void BM_Themen(benchmark::State& state)
{
    const bool literal = state.range(0) != 0;
    liste(state, [literal](const QSqlDatabase& db) {
        TSchuelerThemenReport r(db, nullptr);
        // Has to be set before Vorbereiten, which does the work being compared.
        r.Literal = literal;
        TFehlerSammler fb;
        return r.Vorbereiten(TSchuelerThemenReport::alleSchueler, {}, nullptr, &fb).recordCount();
    });
}
BENCHMARK(BM_Themen)->Arg(0)->Arg(1)->ArgNames({"literal"})->Unit(benchmark::kMillisecond);

void BM_Leistungen(benchmark::State& state)
{
    liste(state, [](const QSqlDatabase& db) {
        TLeistungsUebersReport r(db, nullptr);
        r.Vorbereiten(TLeistungsUebersReport::nachTutor, {}, {}, wf, ka);
        int n = 0;
        // Counts each pupil as 1 plus the rows both detail queries hold while that pupil is
        // current: 5 and 40 rows add 46. Walking the pupils is therefore part of the measured
        // time.
        TAbiQuery& s = r.SchuelerAbfrage();
        for (s.first(); !s.eof(); s.next())
            n += 1 + r.PFAbfrage().recordCount() + r.SLDAbfrage().recordCount();
        return n;
    });
}
BENCHMARK(BM_Leistungen)->Unit(benchmark::kMillisecond);

void BM_PGRListe(benchmark::State& state)
{
    liste(state, [](const QSqlDatabase& db) {
        TPGRListeReport r(db, nullptr);
        return r.Vorbereiten({}, false, pgrlAbiturSpalten, {}, true).recordCount();
    });
}
BENCHMARK(BM_PGRListe)->Unit(benchmark::kMillisecond);

void BM_PGRAnzListe(benchmark::State& state)
{
    liste(state, [](const QSqlDatabase& db) {
        TPGRAnzListeReport r(db);
        return r.Vorbereiten(pgMdl).recordCount();
    });
}
BENCHMARK(BM_PGRAnzListe)->Unit(benchmark::kMillisecond);

// The occupancy matrix from a planner of 250 pupils with 12 bars: every cell.
void BM_Belegmatrix(benchmark::State& state)
{
    // Needs no server: the planner is built in memory, once, before the timed loop.
    orvik::test::KWBau b;
    std::vector<TKWLeiste*> leisten;
    std::vector<TKWKurs*> kurse;
    // Each bar gets three courses of its own subject, pushed in bar order, so kurse[l * 3 + k] is
    // course k of the bar with zero-based index l. The assignment below relies on this order.
    for (int l = 1; l <= 12; ++l) {
        leisten.push_back(b.leiste(QStringLiteral("L%1").arg(l), jgsQPh1, l));
        for (int k = 0; k < 3; ++k) {
            TKWKurs* kurs = b.kurs(QStringLiteral("k%1_%2").arg(l).arg(k), QStringLiteral("F%1").arg(l), 1, 2);
            kurs->SetLeiste(1, leisten.back());
            kurse.push_back(kurs);
        }
    }
    for (int s = 0; s < 250; ++s) {
        // Names repeat after 37 pupils (20000 and 20037 are both Name0), so only the number tells
        // them apart.
        TKWSchueler* p = b.schueler(QString::number(20000 + s), QStringLiteral("Name%1").arg(s % 37));
        // Spreads the pupils over the three parallel courses: s = 4 and l = 2 give index 7, course
        // k3_1 of subject F3, which matches the choice F3.
        for (int l = 0; l < 12; ++l)
            b.wahl(p, QStringLiteral("F%1").arg(l + 1))->SetKurs(kurse[size_t(l * 3 + s % 3)]);
    }
    TKWBelegMatrixReport r;
    TKWBelegMatrixReport::Auswahl a;
    a.leisten.assign(leisten.begin(), leisten.end());
    int zellen = 0;
    for (auto _ : state) {
        r.Vorbereiten(b.kw, a);
        QVariant v;
        // Reset per iteration, so the counter shows one pass, at most 250 * 12 = 3000 cells.
        zellen = 0;
        // v is reused from cell to cell and is read only when Wert returned true; otherwise the
        // text of an earlier cell could be counted again.
        for (int s = 0; s < r.SchuelerAnzahl(); ++s)
            for (int l = 0; l < r.LeistenAnzahl(); ++l)
                zellen += r.Wert(QStringLiteral("Leiste"), s, l, v) && !v.toString().isEmpty();
    }
    state.counters["Zellen"] = zellen;
}
BENCHMARK(BM_Belegmatrix)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return orvik::testing::BenchMain(argc, argv); }
