#pragma once

// The example year group on the test server with every pupil copied
// `kopien` times (number prefixes 1..kopien) and then cut to `behalten`
// pupils, for the printout benchmarks. `ok` is false without a server.
#include "testnames.h"

#include "platform/db/dbconnection.h"
#include "platform/reports/report.h"
#include "testsupport/rootdbserver.h"
#include "testsupport/testserver.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QSqlQuery>

#include <benchmark/benchmark.h>

#include <initializer_list>
#include <memory>

namespace orvik::testing {

struct BenchJahrgang {
    // tabellen: the pupil tables copied and cut; bedingung: which rows are copied
    BenchJahrgang(const QString& name, std::initializer_list<const char*> tabellen, const QString& bedingung = {},
                  bool alleUeberprueft = false, int kopien = 3, int behalten = 150)
    {
        tools = std::make_unique<ToolsFixture>();
        if (!tools->server.isConfigured())
            return;
        tools->beispielJahrgang();
        db = DbConnection::add(tools->names.stem() + name, rootDbServer(tools->server), tools->names.jahrgangDBName(1612));
        DbConnection::open(db);
        QSqlQuery q(db);
        if (alleUeberprueft)
            q.exec(QStringLiteral("UPDATE schueler SET Ueberprueft = 1"));
        const QString wo = bedingung.isEmpty() ? QString() : QStringLiteral(" WHERE ") + bedingung;
        for (int k = 1; k <= kopien; ++k)
            for (const char* t : tabellen) {
                const QString n = QLatin1String(t);
                q.exec(QStringLiteral("DROP TEMPORARY TABLE IF EXISTS kopie"));
                q.exec(QStringLiteral("CREATE TEMPORARY TABLE kopie AS SELECT * FROM %1%2").arg(n, wo));
                q.exec(QStringLiteral("UPDATE kopie SET SchuelerNr = CONCAT('%1', SchuelerNr)").arg(k));
                if (n == u"schueler")
                    q.exec(QStringLiteral("UPDATE kopie SET guid = NULL"));
                else
                    q.exec(QStringLiteral("UPDATE kopie SET ID = ID + %1").arg(k * 1000000));
                q.exec(QStringLiteral("INSERT INTO %1 SELECT * FROM kopie").arg(n));
            }
        q.exec(QStringLiteral("CREATE TEMPORARY TABLE weg AS SELECT SchuelerNr FROM schueler ORDER BY SchuelerNr "
                              "LIMIT 100000 OFFSET %1")
                   .arg(behalten));
        for (const char* t : tabellen)
            q.exec(QStringLiteral("DELETE FROM %1 WHERE SchuelerNr IN (SELECT SchuelerNr FROM weg)").arg(QLatin1String(t)));
        q.exec(QStringLiteral("SELECT COUNT(*) FROM schueler"));
        if (q.next())
            schueler = q.value(0).toInt();
        ok = schueler > 0;
    }
    ~BenchJahrgang()
    {
        const QString name = db.connectionName();
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(name);
    }
    std::unique_ptr<ToolsFixture> tools;
    QSqlDatabase db;
    bool ok = false;
    int schueler = 0;
};

// The one shared year group of a benchmark program; skips without a server.
template <class Make>
BenchJahrgang* benchJahrgang(benchmark::State& state, Make make)
{
    static BenchJahrgang j = make();
    if (!j.ok) {
        state.SkipWithError("no test server");
        return nullptr;
    }
    return &j;
}

// Lays out the prepared report once per iteration and, with range(0) set,
// renders it to PDF; reports pages per second.
inline void SeitenMessen(benchmark::State& state, Report& r)
{
    std::int64_t seiten = 0;
    for (auto _ : state) {
        r.clearPrepared();
        seiten += std::int64_t(r.prepare().pages.size());
        if (state.range(0)) {
            QBuffer out;
            out.open(QIODevice::WriteOnly);
            r.exportPdf(&out);
        }
    }
    state.counters["Seiten/s"] = benchmark::Counter(double(seiten), benchmark::Counter::kIsRate);
}

// The main of a printout benchmark: an offscreen application around the runs.
inline int BenchMain(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace orvik::testing
