#include "testsupport/testserver.h"

#include <QSqlQuery>
#include <QVariant>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <stdexcept>

using orvik::testing::ScratchDatabase;

// The private server speaks utf8mb4 and a scratch database is gone after use.
TEST(TestServer, ScratchDatabaseRoundTripsGermanTextAndIsDropped)
{
    QString name;
    {
        ScratchDatabase scratch;
        name = scratch.name();
        QSqlQuery q(scratch.db());
        ASSERT_TRUE(q.exec("CREATE TABLE t (s VARCHAR(20))"));
        ASSERT_TRUE(q.exec("INSERT INTO t VALUES ('Prüfung ß 😀')"));
        ASSERT_TRUE(q.exec("SELECT s FROM t"));
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toString(), QString::fromUtf8("Prüfung ß 😀"));
    }
    auto server = orvik::testing::TestServer::fromEnvironment();
    {
        QSqlDatabase db = server.connectRoot("check_dropped");
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec("SHOW DATABASES LIKE '" + name + "'"));
        EXPECT_FALSE(q.next());
    }
    QSqlDatabase::removeDatabase("check_dropped");
}

namespace {
void datenbankTest(const orvik::testing::TestServer& server)
{
    ORVIK_REQUIRE_TEST_SERVER(server);
}
} // namespace

// Without the private server a database test fails, naming the fix; it is never skipped.
TEST(TestServer, DatabaseTestWithoutServerFails)
{
    EXPECT_FATAL_FAILURE(datenbankTest(orvik::testing::TestServer{}), "no test database server");
    EXPECT_THROW(orvik::testing::TestServer{}.connectRoot("no_server"), std::runtime_error);
    datenbankTest(orvik::testing::TestServer::fromEnvironment());
}
