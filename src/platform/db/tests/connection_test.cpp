/*
 * Checks against a live server that an opened connection has the expected SQL mode and character
 * set and that a refused login yields the server's message; the name rules are checked without a
 * server. Each connection test adds a named connection, opens it and removes the name once its
 * handles are gone.
 */
#include "platform/db/dbconnection.h"
#include "platform/db/dbnames.h"
#include "testsupport/rootdbserver.h"

#include <QSqlQuery>

#include <gtest/gtest.h>

using namespace orvik;

namespace {

using orvik::testing::rootDbServer;

TEST(DbConnection, FixesSqlModeAndCharacterSet)
{
    {
        QSqlDatabase db = DbConnection::add(QStringLiteral("conn_mode"), rootDbServer());
        ASSERT_TRUE(DbConnection::open(db));
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec(QStringLiteral("SELECT @@SESSION.sql_mode, @@SESSION.character_set_client")));
        ASSERT_TRUE(q.next());
        const QString mode = q.value(0).toString();
        EXPECT_FALSE(mode.contains(QStringLiteral("ANSI_QUOTES")));
        EXPECT_FALSE(mode.contains(QStringLiteral("NO_BACKSLASH_ESCAPES")));
        EXPECT_TRUE(mode.contains(QStringLiteral("STRICT_TRANS_TABLES")));
        EXPECT_EQ(q.value(1).toString(), QStringLiteral("utf8mb4"));
        // double quotes are string literals
        ASSERT_TRUE(q.exec(QStringLiteral("SELECT \"Grüße 🙂\"")));
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toString(), QStringLiteral("Grüße 🙂"));
        db.close();
    }
    // Comes after the inner block, because the QSqlDatabase and QSqlQuery objects must be gone
    // before the connection name is removed.
    QSqlDatabase::removeDatabase(QStringLiteral("conn_mode"));
}

TEST(DbConnection, WrongPasswordIsRefusedWithMessage)
{
    DbServer s = rootDbServer();
    s.password += QStringLiteral("x");
    QString error;
    {
        QSqlDatabase db = DbConnection::add(QStringLiteral("conn_wrong"), s);
        EXPECT_FALSE(DbConnection::open(db, &error));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("conn_wrong"));
    // The text is the server's own, so the failure came from the login and not from an unreachable
    // host.
    EXPECT_TRUE(error.contains(QStringLiteral("Access denied"))) << error.toStdString();
}

struct NameCase {
    const char* name;
    bool database;
    bool account;
};

TEST(DbNames, NamingPattern)
{
    // Besides the characters the length decides: 33 characters pass for a database and fail for an
    // account.
    const NameCase cases[] = {
        {"sevrano_12345_jg2019", true, true},
        {"sevrano_12345_basedata", true, true},
        {"svrroot12345", true, true},
        {"Sevrano_1", false, false},
        {"1sevrano", false, false},
        {"sev`rano", false, false},
        {"sev rano", false, false},
        {"a;drop", false, false},
        {"", false, false},
        {"abcdefghijabcdefghijabcdefghijabc", true, false}, // 33 characters
    };
    for (const NameCase& c : cases) {
        EXPECT_EQ(DbNames::isValidDatabaseName(QString::fromLatin1(c.name)), c.database) << c.name;
        EXPECT_EQ(DbNames::isValidAccountName(QString::fromLatin1(c.name)), c.account) << c.name;
    }
}

TEST(DbNames, QuotingAndPrefixPattern)
{
    EXPECT_EQ(DbNames::quoteIdentifier(QStringLiteral("a`b")), QStringLiteral("`a``b`"));
    // The underscores are escaped because MariaDB reads a bare one in a grant as any single
    // character; the closing % stays a wildcard.
    EXPECT_EQ(DbNames::prefixPattern(QStringLiteral("sevrano_123_")), QStringLiteral("`sevrano\\_123\\_%`"));
}

} // namespace
