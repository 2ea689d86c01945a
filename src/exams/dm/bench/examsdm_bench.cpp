// The exam-plan data module on a year group at the plan's maximum size
// (11 days, 30 times, 30 rooms, 300 bundles): building and restoring the
// plan, and writing it back (9,900 tzr rows), set-based and, for comparison,
// row by row. Needs the test server (ORVIK_DB_*).
#include "exams/dm/ppdm.h"
#include "exams/dm/pprueckschreiber.h"
#include "exams/pplan.h"
#include "exams/testing/zufall.h"
#include "platform/dataset/boundquery.h"
#include "platform/dataset/transaction.h"
#include "platform/db/dbconnection.h"
#include "platform/db/notifications.h"
#include "platform/log/logger.h"
#include "ppreferenzschreiber.h"
#include "jahrgangverbindung.h"
#include "testnames.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace orvik;
using namespace orvik::testing;

namespace {

// fuelle splits these into ten families: 30 teachers give three to each family and 40 groups give
// four. Family f also uses room f + 1, so at least ten rooms are needed.
constexpr int Tage = 11, Zeiten = 30, Raeume = 30, Verbuende = 300, Lehrer = 30, Gruppen = 40;

// Multi-row INSERT of the rows (each a list of values) in parts.
void fuegeEin(const QSqlDatabase& db, const QString& kopf, const QList<QVariantList>& zeilen)
{
    // Parts of 400 rows keep a single statement bounded: the 9,900 tzr rows become 24 full parts
    // and one of 300. An empty list runs no statement.
    for (qsizetype i = 0; i < zeilen.size(); i += 400) {
        QStringList werte;
        QVariantList binds;
        for (const QVariantList& z : zeilen.mid(i, 400)) {
            // One bracket of placeholders per row. They are positional, so the values must be
            // appended in the same row order.
            werte << QStringLiteral("(") + QStringList(z.size(), QStringLiteral("?")).join(u',') + QLatin1Char(')');
            binds << z;
        }
        execBound(db, kopf + QStringLiteral(" VALUES ") + werte.join(u','), binds);
    }
}

// The example's schema with a seeded plan of its own: ten families of exam
// groups whose teachers never meet, each family examining in its own room;
// about 5 % of the bundles triples, 14 % pairs, some unplaced, some locked.
struct GroessterJahrgang {
    GroessterJahrgang()
    {
        // Without a configured server bereit stays false and fehler stays empty, and the
        // benchmarks skip themselves.
        tools = std::make_unique<ToolsFixture>();
        if (!tools->server.isConfigured())
            return;
        try {
            tools->beispielJahrgang();
            db = Jahrgang1612Verbindung(*tools, tools->names.stem() + QStringLiteral("_bench"));
            DbConnection::open(db);
            fuelle();
            bereit = true;
        } catch (const std::exception& e) {
            // The failure is kept as text instead of leaving the constructor, so main can print it
            // and the benchmarks can still report that they were skipped.
            fehler = QString::fromUtf8(e.what());
        }
    }
    void fuelle()
    {
        execBound(db, QStringLiteral("DELETE FROM mfp"));
        execBound(db, QStringLiteral("DELETE FROM tzr"));
        // The example's own students stay in the table but are no longer admitted; only those
        // inserted below have Zugelassen = 1.
        execBound(db, QStringLiteral("UPDATE schueler SET Zugelassen = 0"));
        QList<QVariantList> lehrer, raeume, gruppen, schueler, pkurse, mfp, tzr;
        for (int l = 1; l <= Lehrer; ++l)
            lehrer << QVariantList{QStringLiteral("BL%1").arg(l, 2, 10, QLatin1Char('0')), QStringLiteral("V"), QStringLiteral("N%1").arg(l), QStringLiteral("M")};
        for (int r = 1; r <= Raeume; ++r)
            raeume << QVariantList{QStringLiteral("BR%1").arg(r, 2, 10, QLatin1Char('0')), QStringLiteral("Raum %1").arg(r)};
        const auto lk = [](int l) { return QStringLiteral("BL%1").arg(l, 2, 10, QLatin1Char('0')); };
        for (int g = 0; g < Gruppen; ++g) {
            // Groups with the same last digit share their three teachers. Group 13 belongs to
            // family 3 and gets BL10, BL11 and BL12.
            const int f = g % 10;
            gruppen << QVariantList{QStringLiteral("BG%1").arg(g, 2, 10, QLatin1Char('0')), lk(3 * f + 1), lk(3 * f + 2), lk(3 * f + 3)};
        }
        for (int t = 1; t <= Tage; ++t)
            for (int z = 1; z <= Zeiten; ++z)
                for (int r = 1; r <= Raeume; ++r)
                    tzr << QVariantList{TPPRueckschreiber::SlotText(ptP4, t, z, r), QDate(2019, 5, t), QTime(7, 0).addSecs(60 * 20 * z).toString(QStringLiteral("HH:mm:ss")),
                                        QStringLiteral("BR%1").arg(r, 2, 10, QLatin1Char('0'))};
        // The fixed seed gives the same plan in each run, which keeps timings comparable.
        TZufall zufall(20190501);
        int nr = 0;
        // Next free day and time of each family. Families share neither teachers nor rooms, so
        // they can use the same times without a clash.
        int cursorTag[10], cursorZeit[10];
        std::fill(cursorTag, cursorTag + 10, 1);
        std::fill(cursorZeit, cursorZeit + 10, 1);
        for (int b = 0; b < Verbuende; ++b) {
            // The second draw applies only to the 95 % that are not triples, so 15 % of them gives
            // about 14 % pairs.
            const int groesse = zufall.Prozent(5) ? 3 : zufall.Prozent(15) ? 2 : 1;
            const int g = zufall.Zahl(0, Gruppen - 1), f = g % 10;
            const bool gesetzt = !zufall.Prozent(10);
            const bool fest = gesetzt && zufall.Prozent(10);
            // A bundle must fit into one day as a whole. With the cursor at 29, a triple would end
            // at 31, beyond the 30 times, so it moves to time 1 of the next day.
            if (cursorZeit[f] + groesse - 1 > Zeiten) {
                ++cursorTag[f];
                cursorZeit[f] = 1;
            }
            QVariantList mitglieder;
            for (int i = 0; i < groesse; ++i) {
                const QString snr = QStringLiteral("9%1").arg(++nr, 4, 10, QLatin1Char('0'));
                mitglieder << snr;
                schueler << QVariantList{snr, QStringLiteral("Nach%1").arg(nr), QStringLiteral("Vor"), QStringLiteral("VOGO2016"), 1, QStringLiteral("W")};
                // Once a family has used up its days, its remaining bundles stay without a slot.
                const bool platz = gesetzt && cursorTag[f] <= Tage;
                // Members of a bundle take consecutive times in the family's room: a triple at
                // time 5 gets 5, 6 and 7. An exam without a slot gets NULL.
                pkurse << QVariantList{snr, int(pkP5), 5, gruppen[g][0], 0, 20,
                                       platz ? QVariant(TPPRueckschreiber::SlotText(ptP4, cursorTag[f], cursorZeit[f] + i, f + 1)) : QVariant(),
                                       int(fest)};
            }
            // Only bundles drawn for placing use up time, so the unplaced ones leave no gaps.
            if (gesetzt)
                cursorZeit[f] += groesse;
            // Single exams have no mfp row, and a pair leaves the third student NULL.
            if (groesse > 1)
                mfp << QVariantList{groesse, gruppen[g][0], mitglieder[0], mitglieder[1], groesse == 3 ? mitglieder[2] : QVariant()};
        }
        // Rows go in before those that name them: teachers before groups, rooms before slots,
        // students and slots before pkurse.
        fuegeEin(db, QStringLiteral("INSERT INTO lehrer (Kuerzel, Vorname, Nachname, Geschlecht)"), lehrer);
        fuegeEin(db, QStringLiteral("INSERT INTO raeume (Kuerzel, Bezeichnung)"), raeume);
        fuegeEin(db, QStringLiteral("INSERT INTO pgr (Kuerzel, Pruefer, Protokollant, FPL)"), gruppen);
        fuegeEin(db, QStringLiteral("INSERT INTO tzr (TagZeitRaum, Tag, Zeit, Raum)"), tzr);
        fuegeEin(db, QStringLiteral("INSERT INTO schueler (SchuelerNr, Nachname, Vorname, VOGO, Zugelassen, Geschlecht)"), schueler);
        fuegeEin(db, QStringLiteral("INSERT INTO pkurse (SchuelerNr, Kennung, KursTyp, PGR, MdlPruefungsArt, Vorbereitungszeit, TagZeitRaum, PPArretiert)"), pkurse);
        fuegeEin(db, QStringLiteral("INSERT INTO mfp (Art, Pruefungsgruppe, SchuelerNr1, SchuelerNr2, SchuelerNr3)"), mfp);
    }
    ~GroessterJahrgang()
    {
        // The handle is dropped before the fixture, because Qt expects no QSqlDatabase copy to be
        // left when a connection is removed.
        db = QSqlDatabase();
        tools.reset();
    }
    TPPDMUmgebung umgebung() const
    {
        // The settings files lie in a temporary folder that disappears with this object, so a run
        // leaves none behind.
        return {db, zpAngesetzteP, ordner.filePath(QStringLiteral("allg")), ordner.filePath(QStringLiteral("jahrg"))};
    }

    std::unique_ptr<ToolsFixture> tools;
    QSqlDatabase db;
    QTemporaryDir ordner;
    bool bereit = false;
    QString fehler;
};

// Benchmark functions receive only their state, so the year group reaches them through this
// pointer. It is valid only while main runs the benchmarks.
GroessterJahrgang* g_jahrgang = nullptr;

void BM_AufbauenUndWiederherstellen(benchmark::State& state)
{
    if (!g_jahrgang || !g_jahrgang->bereit) {
        state.SkipWithError("no test server or the year group could not be set up");
        return;
    }
    int zeilen = 0, offen = 0, pruefungen = 0;
    for (auto _ : state) {
        TPPDM dm(g_jahrgang->umgebung(), ptP4);
        dm.dispatchNotification(msgOpenJahrgang);
        // The counts must be taken here, since VerwirfPlan frees the plan that aktplan() returns.
        zeilen = int(dm.Fehlerliste().zeilen.size());
        offen = int(dm.aktplan()->nichtgesetzte().size());
        pruefungen = dm.aktplan()->pruefungenliste.Count();
        // Dropping the plan writes nothing, so the next iteration finds the same tables.
        dm.VerwirfPlan();
        dm.dispatchNotification(msgCloseJahrgang);
    }
    state.counters["exams"] = pruefungen;
    state.counters["unplaced"] = offen;
    state.counters["error_rows"] = zeilen;
}

// mode 0: the module's write-back (files and set-based tables); 1: the tables row by row
void BM_Zurueckschreiben(benchmark::State& state)
{
    if (!g_jahrgang || !g_jahrgang->bereit) {
        state.SkipWithError("no test server or the year group could not be set up");
        return;
    }
    // The plan is built once, outside the timing. Writing back leaves it in memory, so each
    // iteration writes the same plan again.
    TPPDM dm(g_jahrgang->umgebung(), ptP4);
    dm.dispatchNotification(msgOpenJahrgang);
    for (auto _ : state) {
        if (state.range(0) == 0) {
            // This path opens its own transaction. No hooks are given, so QueryCloseJahrgang
            // refuses with an exception if the write-back collects an error row.
            dm.dispatchNotification(msgQueryCloseJahrgang);
        } else {
            // One transaction around all rows, as in the module, so the comparison does not
            // measure a commit per row.
            Transaction t(g_jahrgang->db);
            ReferenzSchreibeGrunddaten(*dm.aktplan(), ptP4, g_jahrgang->db);
            t.commit();
        }
    }
    state.counters["tzr_rows"] = dm.aktplan()->TagZeitRaumTabelle.Count();
    dm.VerwirfPlan();
    dm.dispatchNotification(msgCloseJahrgang);
}

} // namespace

// Real time is used because much of the work is waiting for the database server, which CPU time
// would not show.
BENCHMARK(BM_AufbauenUndWiederherstellen)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_Zurueckschreiben)->ArgName("zeilenweise")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

int main(int argc, char** argv)
{
    // Qt needs the application object before it loads its database driver plugins.
    QCoreApplication app(argc, argv);
    configureSilentLogging();
    benchmark::Initialize(&argc, argv);
    GroessterJahrgang jahrgang;
    if (!jahrgang.fehler.isEmpty())
        std::fprintf(stderr, "setting up failed: %s\n", qUtf8Printable(jahrgang.fehler));
    g_jahrgang = &jahrgang;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The year group is destroyed when main returns, so the pointer is cleared first.
    g_jahrgang = nullptr;
    return 0;
}
