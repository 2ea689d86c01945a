// The pupil master-data import of a seeded text table of 250 pupils, and
// the course-choice import of a seeded table of 5,000 lines (20 choices of
// each of 250 pupils), into a scratch copy of the example year group: time
// per run and the statements the server counted per imported row. Needs
// the test server (ORVIK_DB_*).
#include "data/tests/dm_fixture.h"
#include "tablefixtures.h"

#include "platform/dataset/boundquery.h"
#include "platform/util/fehlersammler.h"
#include "ui/tabimport/detailimportdlgs.h"
#include "ui/tabimport/schuelerimportdlg.h"

#include <QCheckBox>

#include <QApplication>
#include <QListWidget>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace orvik;
using namespace orvik::testing;

namespace {

// Pupils per run: the rows of the pupil import, and the pupils created for the choice import.
constexpr int kZeilen = 250;

// Reads the statement counter of this session, so db must be the very connection the import uses.
// Gives 0 if the query returns no row. Two readings differ by the statements in between plus one
// for a SHOW itself, which the callers subtract.
qint64 fragen(const QSqlDatabase& db)
{
    QSqlQuery q(db);
    q.exec(QStringLiteral("SHOW SESSION STATUS LIKE 'Questions'"));
    return q.next() ? q.value(1).toLongLong() : 0;
}

void Schuelerimport(benchmark::State& state)
{
    ToolsFixture tools;
    if (!tools.server.isConfigured()) {
        // SkipWithError only marks the benchmark as skipped and does not leave the function, hence
        // the return.
        state.SkipWithError("kein Testserver (ORVIK_DB_*)");
        return;
    }
    tools.beispielJahrgang();
    RecordingDMContext ctx;
    ctx.db = DbConnection::add(tools.names.stem() + QStringLiteral("_bench"), rootDbServer(tools.server),
                               tools.names.jahrgangDBName(1612));
    DbConnection::open(ctx.db);
    {
        // The inner block destroys the dialog and the data module before the connection is removed
        // at the end.
        TDM dm(ctx);
        dm.OpenTables();
        QTemporaryDir dir;
        QByteArray text;
        // Row 0 reads "Bench0;Vorname0;M;1/05/2008;Musterweg 0". The day runs from 1 to 28 and
        // starts over at row 28, so each date exists.
        for (int i = 0; i < kZeilen; ++i)
            text += "Bench" + QByteArray::number(i) + ";Vorname" + QByteArray::number(i) + ";" + (i % 2 ? "W" : "M") + ";"
                    + QByteArray::number(1 + i % 28) + "/05/2008;Musterweg " + QByteArray::number(i) + "\r\n";
        const QString file = dir.filePath(QStringLiteral("bench.txt"));
        writeBytes(file, text);
        TSchuelerImportDlg dlg(&dm, dir.path());
        TFehlerSammler bericht;
        // Errors are collected here, so that the loop can test them after each run.
        dlg.setFehlerBericht(&bericht);
        dlg.setQuellAuswahl([&](QWidget*, QString& f, int& k) {
            f = file;
            // Position 2 is the text file entry of the dialog's file filters.
            k = 2;
            return true;
        });
        dlg.setTextDialog([](TTextImportDlg&) {});
        dlg.NeueTabelleLadenClick();
        // In the order of the text's columns, because column k is mapped to ziele[k] below.
        const int ziele[] = {TSchuelerImportDlg::zNachname, TSchuelerImportDlg::zVorname, TSchuelerImportDlg::zGeschlecht,
                             TSchuelerImportDlg::zGeburtsdatum, TSchuelerImportDlg::zStrasse};
        for (int k = 0; k < 5; ++k) {
            // QuellListeClick maps the source field to the current target row, so the target must
            // be selected first. A second click on the same pair would remove the mapping again.
            dlg.ZielListe->setCurrentRow(ziele[k]);
            dlg.QuellListeClick(k);
        }
        qint64 statements = 0, runs = 0;
        for (auto _ : state) {
            const qint64 vorher = fragen(ctx.db);
            dlg.OKClick();
            // The 1 is the SHOW statement that falls between the two readings.
            statements += fragen(ctx.db) - vorher - 1;
            ++runs;
            state.PauseTiming();
            // A run counts as failed if the report holds lines, or if it has no title, which is
            // taken to mean that the import did not run.
            if (!bericht.zeilen.isEmpty() || bericht.titel.isEmpty()) {
                const std::string fehler = bericht.zeilen.isEmpty() ? std::string("Import lief nicht")
                                                                    : bericht.zeilen.first().join(u' ').toStdString();
                state.SkipWithError(fehler.c_str());
                break;
            }
            // Removes what the run added, with the clock stopped, so that the next run starts from
            // the same state. The dependent rows go first, since they are found through the
            // pupil's name in schueler.
            execBound(ctx.db, QStringLiteral("DELETE p FROM pkurse p JOIN schueler s USING (SchuelerNr) WHERE s.Nachname LIKE 'Bench%'"));
            execBound(ctx.db, QStringLiteral("DELETE w FROM wahlinfo w JOIN schueler s USING (SchuelerNr) WHERE s.Nachname LIKE 'Bench%'"));
            execBound(ctx.db, QStringLiteral("DELETE FROM schueler WHERE Nachname LIKE 'Bench%'"));
            // The rows were deleted past the data module, so its tables are read again before the
            // next run.
            dm.RefreshAllTables();
            state.ResumeTiming();
        }
        // Three complete runs divide by 3 * 250 = 750 rows; without a run the value is 0.
        state.counters["statements_per_row"] = runs ? double(statements) / double(runs * kZeilen) : 0;
        state.counters["rows"] = kZeilen;
    }
    // The handle must be given up first: Qt expects no open QSqlDatabase copy when a connection is
    // removed.
    ctx.db = QSqlDatabase();
    QSqlDatabase::removeDatabase(tools.names.stem() + QStringLiteral("_bench"));
}

// 250 pupils B0000.. with 20 Q-phase choices each.
QByteArray wahlTabelle(const QSqlDatabase& db)
{
    static const char* const faecher[] = {"BI", "CH", "DE", "EK", "EN", "FR", "GE", "IF", "KU", "LA",
                                          "MA", "MU", "PA", "PH", "PL", "PO", "RE", "SF", "SP", "WN"};
    QByteArray text;
    for (int i = 0; i < kZeilen; ++i) {
        const QString nr = QStringLiteral("B%1").arg(i, 4, 10, QLatin1Char('0'));
        // The pupils are created directly in the database, since the choice import refers to them
        // by number.
        execBound(db, QStringLiteral("INSERT INTO schueler (SchuelerNr, Nachname, Vorname, Geschlecht) VALUES (?, ?, 'Bench', ?)"),
                  {nr, QStringLiteral("Wahl%1").arg(i), i % 2 ? QStringLiteral("W") : QStringLiteral("M")});
        // Pupil 3 with subject index 5 gives "B0003;fr;1;4;10": the end semester is 2 + 8 % 3 = 4,
        // the grade (21 + 5) % 16 = 10. End semesters stay within 2 to 4 and grades within 0 to
        // 15. The subjects are written in lower case, while the target treats them as bUpper.
        for (int f = 0; f < 20; ++f)
            text += nr.toLatin1() + ";" + QByteArray(faecher[f]).toLower() + ";1;" + QByteArray::number(2 + (i + f) % 3) + ";"
                    + QByteArray::number((i * 7 + f) % 16) + "\r\n";
    }
    return text;
}

void Wahlimport(benchmark::State& state)
{
    ToolsFixture tools;
    if (!tools.server.isConfigured()) {
        state.SkipWithError("kein Testserver (ORVIK_DB_*)");
        return;
    }
    tools.beispielJahrgang();
    RecordingDMContext ctx;
    ctx.zeitpunkt = 6;
    ctx.db = DbConnection::add(tools.names.stem() + QStringLiteral("_wbench"), rootDbServer(tools.server),
                               tools.names.jahrgangDBName(1612));
    DbConnection::open(ctx.db);
    // An empty lookup table. It is declared outside the block of the data module, so the pointer
    // in ctx.lookups stays valid as long as the module lives.
    MemoryTable kategorien;
    kategorien.addField(QStringLiteral("ID"), QMetaType::Int);
    kategorien.addField(QStringLiteral("Bezeichnung"), QMetaType::QString, 40);
    kategorien.open();
    ctx.lookups.insert(QStringLiteral("FachKategorienTable"), &kategorien);
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("wahlen.txt"));
        // wahlTabelle also inserts the pupils, so it must run before the data module opens its
        // tables.
        writeBytes(file, wahlTabelle(ctx.db));
        TDM dm(ctx);
        dm.OpenTables();
        TSLDImportDlg dlg(&dm, dir.path());
        // The constructor sets this box from the context; the generated choices belong to the Q
        // phase, so it is cleared explicitly.
        dlg.ElferCB->setChecked(false);
        TFehlerSammler bericht;
        dlg.setFehlerBericht(&bericht);
        dlg.setQuellAuswahl([&](QWidget*, QString& f, int& k) {
            f = file;
            k = 2;
            return true;
        });
        dlg.setTextDialog([](TTextImportDlg&) {});
        dlg.NeueTabelleLadenClick();
        const int ziele[] = {TSLDImportDlg::zSchuelerNr, TSLDImportDlg::zFach, TSLDImportDlg::zVon, TSLDImportDlg::zBis,
                             TSLDImportDlg::zNote1};
        for (int k = 0; k < 5; ++k) {
            dlg.ZielListe->setCurrentRow(ziele[k]);
            dlg.QuellListeClick(k);
        }
        // Taken from the loaded table and not computed, so the counter reflects what was really
        // read; 250 * 20 = 5,000 is expected.
        const int zeilen = dlg.workingCopy().recordCount();
        qint64 statements = 0, runs = 0;
        for (auto _ : state) {
            const qint64 vorher = fragen(ctx.db);
            dlg.OKClick();
            statements += fragen(ctx.db) - vorher - 1;
            ++runs;
            state.PauseTiming();
            if (!bericht.zeilen.isEmpty() || bericht.titel.isEmpty()) {
                const std::string fehler = bericht.zeilen.isEmpty() ? std::string("Import lief nicht")
                                                                    : bericht.zeilen.first().join(u' ').toStdString();
                state.SkipWithError(fehler.c_str());
                break;
            }
            // Only the choices are deleted. The pupils stay, because the next run needs them.
            execBound(ctx.db, QStringLiteral("DELETE FROM sld WHERE SchuelerNr LIKE 'B%'"));
            dm.RefreshAllTables();
            state.ResumeTiming();
        }
        state.counters["statements_per_row"] = runs ? double(statements) / double(runs * zeilen) : 0;
        state.counters["rows"] = zeilen;
    }
    ctx.db = QSqlDatabase();
    QSqlDatabase::removeDatabase(tools.names.stem() + QStringLiteral("_wbench"));
}

} // namespace

// The number of runs is fixed here, otherwise the library would repeat the import until its
// minimum time is reached.
BENCHMARK(Schuelerimport)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(Wahlimport)->Unit(benchmark::kMillisecond)->Iterations(2);

int main(int argc, char** argv)
{
    // Must be set before QApplication is created, which loads the platform plugin. A platform
    // chosen outside is kept; otherwise "offscreen" lets the dialogs work without a display.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
