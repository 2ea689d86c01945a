/*
 * Runs two module instances at the same time, each with its own thread and connection, and checks
 * that they never hand out the same pupil number or course key. An atomic counter holds both back
 * until each has opened its tables, so that the inserts overlap. Each thread fills its own result
 * struct, which the test reads only after both joins.
 */
#include "dm_fixture.h"

#include <QSet>

#include <atomic>
#include <thread>

using namespace orvik;
using namespace orvik::testing;

namespace {

// One program instance: its own connection and module, in its own thread.
struct Instanz {
    QStringList schueler;
    QList<int> kursIds;
    QString fehler;
};

void laufe(const TestServer& server, const QString& database, const QString& connName, int n, std::atomic<int>& start,
           Instanz& out)
{
    const DbServer s = rootDbServer(server);
    {
        RecordingDMContext ctx;
        // Qt ties a connection to the thread that created it, so it is added here and not by the
        // caller.
        ctx.db = DbConnection::add(connName, s, database);
        QString error;
        if (!DbConnection::open(ctx.db, &error)) {
            out.fehler = error;
            return;
        }
        try {
            TDM dm(ctx);
            dm.setAutomaticInsert(true);
            dm.OpenTables();
            ++start;
            while (start.load() < 2) {
            }
            for (int i = 0; i < n; ++i) {
                // With automatic insert the append posts the pupil at once; the courses below stay
                // in edit and need their own post.
                dm.SchuelerTable()->append();
                out.schueler << dm.SchuelerTable()->value(QStringLiteral("SchuelerNr")).toString();
            }
            // Appending a course is refused unless the planner is active.
            ctx.kursplaner = true;
            ctx.zeitpunkt = zpWahlen;
            dm.GotoKurs(QStringLiteral("ru1"));
            for (int i = 0; i < n; ++i) {
                dm.KurseTable()->append();
                out.kursIds << dm.KurseTable()->value(QStringLiteral("ID")).toInt();
                dm.KurseTable()->post();
            }
        } catch (const std::exception& e) {
            out.fehler = QString::fromUtf8(e.what());
        }
        // The module ended with the try block. Qt wants all handles released before
        // removeDatabase, hence the reset and the inner scope.
        ctx.db.close();
        ctx.db = QSqlDatabase();
    }
    QSqlDatabase::removeDatabase(connName);
}

} // namespace

TEST_F(DMTest, TwoInstancesInsertingAtOnceGetDistinctNumbersAndKeys)
{
    QSqlQuery q(ctx.db);
    ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO kurse (Kuerzel, Fach, Nummer, ID) VALUES ('ru1', 'RU', 1, 901)")));
    constexpr int n = 15;
    std::atomic<int> start{0};
    Instanz a, b;
    const QString database = tools->names.jahrgangDBName(1612);
    std::thread ta([&] { laufe(tools->server, database, tools->names.stem() + QStringLiteral("_a"), n, start, a); });
    std::thread tb([&] { laufe(tools->server, database, tools->names.stem() + QStringLiteral("_b"), n, start, b); });
    ta.join();
    tb.join();
    ASSERT_TRUE(a.fehler.isEmpty()) << a.fehler.toStdString();
    ASSERT_TRUE(b.fehler.isEmpty()) << b.fehler.toStdString();

    const QStringList alle = a.schueler + b.schueler;
    EXPECT_EQ(QSet<QString>(alle.begin(), alle.end()).size(), 2 * n);
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM schueler")), 44 + 2 * n);
    // Each new pupil brings six exam subject rows: 264 + 6 * 30 = 444.
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM pkurse")), 264 + 6 * 2 * n);
    const QList<int> ids = a.kursIds + b.kursIds;
    EXPECT_EQ(QSet<int>(ids.begin(), ids.end()).size(), 2 * n);
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(DISTINCT ID) FROM kurse WHERE Fach = 'RU'")), 1 + 2 * n);
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(DISTINCT Nummer) FROM kurse WHERE Fach = 'RU'")), 1 + 2 * n);
}
