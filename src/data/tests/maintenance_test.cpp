/*
 * Tests the maintenance class against scratch databases: connection number, stored version, table
 * and grant lists, quoting of names, and ending foreign connections. One scratch database is the
 * schema being maintained; the other gives an observer connection outside it. The class opens its
 * own connection, apart from those of the fixture, which is why the kill test has to tell several
 * connection numbers apart. The last test needs no server.
 */
#include "data/databasemaintenance.h"
#include "platform/db/dberror.h"
#include "testsupport/testserver.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>

using namespace orvik;
using namespace orvik::testing;

namespace {

class MaintenanceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        server = TestServer::fromEnvironment();
        ORVIK_REQUIRE_TEST_SERVER(server);
        scratch = std::make_unique<ScratchDatabase>(QStringLiteral("orvikmaint"));
        other = std::make_unique<ScratchDatabase>(QStringLiteral("orvikmaintother"));
        // The info table is left without a row on purpose; the version test relies on that for its
        // error case.
        exec(scratch->db(), "CREATE TABLE info (DBVersionMajor INT, DBVersionMinor INT)");
        exec(scratch->db(), "CREATE TABLE schueler (id INT)");
        m = std::make_unique<TDatabaseMaintenance>(server.host, server.port, scratch->name(), server.rootUser,
                                                   server.rootPassword);
    }
    // The assertion ends this helper but not its caller; a failed statement is still recorded as a
    // failure of the test.
    static void exec(const QSqlDatabase& db, const char* sql)
    {
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec(QString::fromUtf8(sql))) << q.lastError().text().toStdString();
    }
    static int connectionId(const QSqlDatabase& db)
    {
        QSqlQuery q(db);
        return q.exec(QStringLiteral("SELECT CONNECTION_ID()")) && q.next() ? q.value(0).toInt() : -1;
    }
    // Asks over the connection to the other schema, which the kill must not touch. A query that
    // fails counts as not alive.
    bool alive(int id)
    {
        QSqlQuery q(other->db());
        if (!q.exec(QStringLiteral("SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE ID = %1").arg(id)) || !q.next())
            return false;
        return q.value(0).toInt() == 1;
    }
    TestServer server;
    std::unique_ptr<ScratchDatabase> scratch, other;
    std::unique_ptr<TDatabaseMaintenance> m;
};

TEST_F(MaintenanceTest, ConnectionIdStable)
{
    const int id = m->GetConnectionId();
    EXPECT_GT(id, 0);
    // The same number again means the connection is kept and not opened anew for each call.
    EXPECT_EQ(m->GetConnectionId(), id);
}

TEST_F(MaintenanceTest, VersionRoundTripAndEmptyInfoFails)
{
    int major = 0, minor = 0;
    try {
        m->GetDBVersion(major, minor);
        FAIL() << "no error";
    } catch (const EDBError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Datenbankversion kann nicht bestimmt werden."));
    }
    exec(scratch->db(), "INSERT INTO info VALUES (3, 2)");
    m->GetDBVersion(major, minor);
    EXPECT_EQ(major, 3);
    EXPECT_EQ(minor, 2);
    // Negative numbers must survive the round trip, so they may not be treated as a missing
    // version.
    m->SetDBVersion(-1, -1);
    m->GetDBVersion(major, minor);
    EXPECT_EQ(major, -1);
    EXPECT_EQ(minor, -1);
}

TEST_F(MaintenanceTest, TablesAndGrants)
{
    // The entry put in beforehand must be gone afterwards: the list is replaced, not extended.
    QStringList tables{QStringLiteral("alt")};
    m->GetTableNames(tables);
    tables.sort();
    EXPECT_EQ(tables, (QStringList{QStringLiteral("info"), QStringLiteral("schueler")}));

    QStringList grants;
    m->GetGrants(grants, QStringLiteral("'%1'@'localhost'").arg(server.rootUser));
    ASSERT_FALSE(grants.isEmpty());
    EXPECT_TRUE(grants.first().startsWith(QStringLiteral("GRANT")));
    // a name that tries to end the statement stays one quoted name
    EXPECT_THROW(m->GetGrants(grants, QStringLiteral("x'; DROP DATABASE %1; -- ").arg(scratch->name())), EDBError);
    // Both tables still being there shows that the DROP inside the name was not executed.
    m->GetTableNames(tables);
    EXPECT_EQ(tables.size(), 2);
}

// Quoted as a whole, the string is one schema name that does not exist, so the call fails instead
// of reading info or running the second statement.
TEST_F(MaintenanceTest, SchemaNameIsQuoted)
{
    TDatabaseMaintenance bad(server.host, server.port, scratch->name() + QStringLiteral(".info; DROP TABLE x"),
                             server.rootUser, server.rootPassword);
    QStringList tables;
    EXPECT_THROW(bad.GetTableNames(tables), EDBError);
}

// Four connections are compared. The victim uses the schema and must end; the one named by number,
// the one to the other schema and the maintenance object's own must live on, although the last is
// not named in the call.
TEST_F(MaintenanceTest, KillEndsOnlyConnectionsToTheSchema)
{
    const int own = m->GetConnectionId();
    QSqlDatabase keep = scratch->db(); // the fixture's connection to the schema
    QSqlDatabase victim = server.connectRoot(QStringLiteral("maint_victim"), scratch->name());
    QSqlDatabase elsewhere = server.connectRoot(QStringLiteral("maint_else"), other->name());
    const int keepId = connectionId(keep), victimId = connectionId(victim), elseId = connectionId(elsewhere);
    ASSERT_GT(victimId, 0);
    m->KillAllExceptOfId(keepId);
    // the server ends a killed connection a moment later
    for (int i = 0; i < 100 && alive(victimId); ++i)
        QThread::msleep(20);
    EXPECT_FALSE(alive(victimId));
    EXPECT_TRUE(alive(keepId));
    EXPECT_TRUE(alive(elseId));
    EXPECT_TRUE(alive(own));
    for (const char* n : {"maint_victim", "maint_else"}) {
        // The false keeps Qt from opening the connection again just to close it.
        QSqlDatabase::database(QString::fromLatin1(n), false).close();
        QSqlDatabase::removeDatabase(QString::fromLatin1(n));
    }
}

// Nothing is expected to listen on port 1, so connecting fails. The second call must fail the same
// way, by trying again, and not go on with a connection left over from the first.
TEST(Maintenance, FailedConnectIsForgotten)
{
    TDatabaseMaintenance m(QStringLiteral("127.0.0.1"), 1, QStringLiteral("kolvis"), QStringLiteral("root"), {});
    EXPECT_THROW(m.GetConnection(), EDBError);
    EXPECT_THROW(m.GetConnectionId(), EDBError);
}

} // namespace
