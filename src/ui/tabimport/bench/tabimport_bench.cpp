// The pupil master-data import of a seeded text table of 250 pupils into a
// scratch copy of the example year group: time per run and the statements
// the server counted per imported row. Needs the test server (ORVIK_DB_*).
#include "data/tests/dm_fixture.h"
#include "tablefixtures.h"

#include "platform/dataset/boundquery.h"
#include "platform/util/fehlersammler.h"
#include "ui/tabimport/schuelerimportdlg.h"

#include <QApplication>
#include <QListWidget>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace orvik;
using namespace orvik::testing;

namespace {

constexpr int kZeilen = 250;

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
        state.SkipWithError("kein Testserver (ORVIK_DB_*)");
        return;
    }
    tools.beispielJahrgang();
    RecordingDMContext ctx;
    ctx.db = DbConnection::add(tools.names.stem() + QStringLiteral("_bench"), rootDbServer(tools.server),
                               tools.names.jahrgangDBName(1612));
    DbConnection::open(ctx.db);
    {
        TDM dm(ctx);
        dm.OpenTables();
        QTemporaryDir dir;
        QByteArray text;
        for (int i = 0; i < kZeilen; ++i)
            text += "Bench" + QByteArray::number(i) + ";Vorname" + QByteArray::number(i) + ";" + (i % 2 ? "W" : "M") + ";"
                    + QByteArray::number(1 + i % 28) + "/05/2008;Musterweg " + QByteArray::number(i) + "\r\n";
        const QString file = dir.filePath(QStringLiteral("bench.txt"));
        writeBytes(file, text);
        TSchuelerImportDlg dlg(&dm, dir.path());
        TFehlerSammler bericht;
        dlg.setFehlerBericht(&bericht);
        dlg.setQuellAuswahl([&](QWidget*, QString& f, int& k) {
            f = file;
            k = 2;
            return true;
        });
        dlg.setTextDialog([](TTextImportDlg&) {});
        dlg.NeueTabelleLadenClick();
        const int ziele[] = {TSchuelerImportDlg::zNachname, TSchuelerImportDlg::zVorname, TSchuelerImportDlg::zGeschlecht,
                             TSchuelerImportDlg::zGeburtsdatum, TSchuelerImportDlg::zStrasse};
        for (int k = 0; k < 5; ++k) {
            dlg.ZielListe->setCurrentRow(ziele[k]);
            dlg.QuellListeClick(k);
        }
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
            execBound(ctx.db, QStringLiteral("DELETE p FROM pkurse p JOIN schueler s USING (SchuelerNr) WHERE s.Nachname LIKE 'Bench%'"));
            execBound(ctx.db, QStringLiteral("DELETE w FROM wahlinfo w JOIN schueler s USING (SchuelerNr) WHERE s.Nachname LIKE 'Bench%'"));
            execBound(ctx.db, QStringLiteral("DELETE FROM schueler WHERE Nachname LIKE 'Bench%'"));
            dm.RefreshAllTables();
            state.ResumeTiming();
        }
        state.counters["statements_per_row"] = runs ? double(statements) / double(runs * kZeilen) : 0;
        state.counters["rows"] = kZeilen;
    }
    ctx.db = QSqlDatabase();
    QSqlDatabase::removeDatabase(tools.names.stem() + QStringLiteral("_bench"));
}

} // namespace

BENCHMARK(Schuelerimport)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
