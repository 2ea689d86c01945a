/*
 * Fills a database on the test server with a year group large enough to measure, and keeps the
 * open connection in the context that the data modules work on. The constructor does everything in
 * order: the fixture makes the example year group, one pupil is copied many times, the choices are
 * generated, and the rows are counted. Only then is ok set, so a false value means there is
 * nothing to measure. GrosserJahrgangFuer hands out a single instance per process; changes a
 * benchmark makes to rows or context are therefore seen by those that run after it.
 */
#pragma once

// The example year group grown to 250 pupils with 40 course choices each,
// shared by the benchmarks of the data module and of its windows.
#include "../tests/dm_fixture.h"

#include <QSqlQuery>

#include <benchmark/benchmark.h>

namespace orvik::testing {

// The example year group grown to 250 pupils with 40 choices each.
struct GrosserJahrgang {
    GrosserJahrgang()
    {
        tools = std::make_unique<ToolsFixture>();
        if (!tools->server.isConfigured())
            return;
        tools->beispielJahrgang();
        const DbServer s = rootDbServer(tools->server);
        ctx.db = DbConnection::add(tools->names.stem() + QStringLiteral("_bench"), s, tools->names.jahrgangDBName(1612));
        DbConnection::open(ctx.db);
        QSqlQuery q(ctx.db);
        // The old choices go first, so that the pupils end up with just the generated ones. The
        // temporary tables exist only on this connection, which is why the statements that use
        // them all run through the same one.
        const QStringList sql = {
            QStringLiteral("DELETE FROM sld"),
            // 206 more pupils, copies of the first with numbers 12101..12306.
            QStringLiteral("CREATE TEMPORARY TABLE zahlen (n INT)"),
            QStringLiteral("INSERT INTO zahlen WITH RECURSIVE r(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM r WHERE n < 206) SELECT n FROM r"),
            QStringLiteral("CREATE TEMPORARY TABLE vorlage AS SELECT * FROM schueler WHERE SchuelerNr = '12001'"),
            QStringLiteral("INSERT INTO schueler SELECT * FROM vorlage LIMIT 0"),
        };
        for (const QString& st : sql)
            q.exec(st);
        // The numbers are read into a list before the copying starts, because the loop runs its
        // statements on the same query object and the first of them would discard the result being
        // read.
        q.exec(QStringLiteral("SELECT n FROM zahlen"));
        QList<int> zahlen;
        while (q.next())
            zahlen << q.value(0).toInt();
        for (int n : zahlen) {
            // The one template row is renamed and inserted again for each copy: n = 1 gives number
            // 12101 and name Muster001, n = 206 gives 12306 and Muster206.
            const QString nr = QString::number(12100 + n);
            q.exec(QStringLiteral("UPDATE vorlage SET SchuelerNr = '%1', Nachname = 'Muster%2'").arg(nr).arg(n, 3, 10, QLatin1Char('0')));
            q.exec(QStringLiteral("INSERT INTO schueler SELECT * FROM vorlage"));
            // Courses are copied from the first pupil under the new number, and each copy gets its
            // own wahlinfo row, so it does not consist of a schueler row alone.
            q.exec(QStringLiteral("INSERT INTO pkurse (SchuelerNr, Kennung, KursTyp) SELECT '%1', Kennung, KursTyp FROM pkurse WHERE SchuelerNr = '12001'").arg(nr));
            q.exec(QStringLiteral("INSERT INTO wahlinfo (SchuelerNr) VALUES ('%1')").arg(nr));
        }
        // 40 choices per pupil.
        q.exec(QStringLiteral("INSERT INTO sld (SchuelerNr, Fach, Typ, Von, Bis, Elfer, SortKey) "
                              "SELECT s.SchuelerNr, f.Kuerzel, 5, 1, 4, 0, f.Kuerzel FROM schueler s "
                              "CROSS JOIN (SELECT Kuerzel FROM faecher LIMIT 38) f"));
        // Adds two choices of another type to the 38 above, which makes 40 per pupil, or 10,000
        // rows for 250 pupils, provided faecher holds at least 38 subjects.
        q.exec(QStringLiteral("INSERT INTO sld (SchuelerNr, Fach, Typ, Von, Bis, Elfer, SortKey) "
                              "SELECT s.SchuelerNr, f.Kuerzel, 6, 1, 2, 1, f.Kuerzel FROM schueler s "
                              "CROSS JOIN (SELECT Kuerzel FROM faecher LIMIT 2) f"));
        // Both totals come back in one row; they are counted, not assumed, so the reported
        // counters show what is really in the tables.
        q.exec(QStringLiteral("SELECT COUNT(*), (SELECT COUNT(*) FROM sld) FROM schueler"));
        if (q.next()) {
            schueler = q.value(0).toInt();
            wahlen = q.value(1).toInt();
        }
        ctx.zeitpunkt = zpKurse;
        ok = true;
    }
    ~GrosserJahrgang()
    {
        // The name has to be read while the handle is still valid, and the handle has to be
        // replaced by an empty one before removeDatabase, since Qt warns about a connection still
        // in use. All this runs before the fixture in tools is destroyed.
        const QString name = ctx.db.connectionName();
        ctx.db.close();
        ctx.db = QSqlDatabase();
        QSqlDatabase::removeDatabase(name);
    }
    std::unique_ptr<ToolsFixture> tools;
    RecordingDMContext ctx;
    bool ok = false;
    int schueler = 0;
    int wahlen = 0;
};

// The shared year group, made on first use; null, with the benchmark
// skipped, without a test server.
inline GrosserJahrgang* GrosserJahrgangFuer(benchmark::State& state)
{
    // The result of the first attempt is kept: without a server, later benchmarks are skipped
    // without trying again.
    static GrosserJahrgang j;
    if (!j.ok) {
        state.SkipWithError("no test server");
        return nullptr;
    }
    return &j;
}

} // namespace orvik::testing
