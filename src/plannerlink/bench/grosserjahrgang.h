/*
 * Builds a large year group in a database once per process and hands the same one to each
 * benchmark that asks. The constructor sets up the fixture, opens a connection of its own,
 * multiplies one pupil's rows through temporary tables and sets ok last. jahrgang() turns a
 * missing server into a skipped benchmark. The context is shared, so what one benchmark changes,
 * the next one finds.
 */
#pragma once

// The example year group grown to 250 pupils on the test server (copies of
// the first pupil with its choices, courses cleared, and its exam subjects),
// with the planner link behind its context. Needs ORVIK_DB_*.

#include "dm_fixture.h"
#include "plannerlink/kwlink.h"

#include <benchmark/benchmark.h>

namespace orvik::testing {

class BenchContext : public RecordingDMContext {
public:
    TDMKursplanerLink* KursplanerLink() override { return &link; }
    TKWLink link;
};

struct GrosserJahrgang {
    GrosserJahrgang()
    {
        tools = std::make_unique<ToolsFixture>();
        // Returning here leaves ok false, which jahrgang() checks.
        if (!tools->server.isConfigured())
            return;
        tools->beispielJahrgang();
        const DbServer s = rootDbServer(tools->server);
        ctx.db = DbConnection::add(tools->names.stem() + QStringLiteral("_kwbench"), s, tools->names.jahrgangDBName(1612));
        DbConnection::open(ctx.db);
        QSqlQuery q(ctx.db);
        q.exec(QStringLiteral("SELECT COUNT(*) FROM schueler"));
        const int vorhanden = q.next() ? q.value(0).toInt() : 0;
        q.exec(QStringLiteral("CREATE TEMPORARY TABLE vorlage AS SELECT * FROM schueler WHERE SchuelerNr = '12001'"));
        q.exec(QStringLiteral("CREATE TEMPORARY TABLE wahlvorlage AS SELECT * FROM sld WHERE SchuelerNr = '12001'"));
        // Without the ID column the server can number the copied choices itself. The INSERT below
        // then needs a column list, since the two tables no longer match.
        q.exec(QStringLiteral("ALTER TABLE wahlvorlage DROP COLUMN ID"));
        // Fills up to 250: with 120 pupils present, 130 copies are made. For n = 7 the number is
        // 12107 and the name Muster007.
        for (int n = 1; n <= 250 - vorhanden; ++n) {
            const QString nr = QString::number(12100 + n);
            q.exec(QStringLiteral("UPDATE vorlage SET SchuelerNr = '%1', Nachname = 'Muster%2'").arg(nr).arg(n, 3, 10, QLatin1Char('0')));
            q.exec(QStringLiteral("INSERT INTO schueler SELECT * FROM vorlage"));
            q.exec(QStringLiteral("UPDATE wahlvorlage SET SchuelerNr = '%1', Kurs = NULL").arg(nr));
            q.exec(QStringLiteral("INSERT INTO sld (%1) SELECT %1 FROM wahlvorlage").arg(spalten(q)));
            q.exec(QStringLiteral("INSERT INTO pkurse (SchuelerNr, Kennung, KursTyp, Fach) SELECT '%1', Kennung, KursTyp, Fach "
                                  "FROM pkurse WHERE SchuelerNr = '12001'").arg(nr));
            q.exec(QStringLiteral("INSERT INTO wahlinfo (SchuelerNr) VALUES ('%1')").arg(nr));
        }
        ctx.zeitpunkt = zpKurse;
        ok = true;
    }
    // Reads the column names of the choice template once, quotes them and keeps the joined list
    // for the remaining copies.
    QString spalten(QSqlQuery& q)
    {
        if (m_spalten.isEmpty()) {
            QSqlQuery c(ctx.db);
            c.exec(QStringLiteral("SHOW COLUMNS FROM wahlvorlage"));
            QStringList l;
            while (c.next())
                l << QLatin1Char('`') + c.value(0).toString() + QLatin1Char('`');
            m_spalten = l.join(QLatin1Char(','));
        }
        Q_UNUSED(q);
        return m_spalten;
    }
    std::unique_ptr<ToolsFixture> tools;
    BenchContext ctx;
    bool ok = false;
    QString m_spalten;
};

inline GrosserJahrgang* jahrgang(benchmark::State& state)
{
    // Built on the first call and kept until the process ends. A caller that gets nullptr must
    // return, as the benchmark is already marked as skipped.
    static GrosserJahrgang j;
    if (!j.ok) {
        state.SkipWithError("no test server");
        return nullptr;
    }
    return &j;
}

} // namespace orvik::testing
