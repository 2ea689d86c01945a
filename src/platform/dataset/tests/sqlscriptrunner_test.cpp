/*
 * Runs multi-statement scripts through SqlScriptRunner and checks both ways of dealing with a
 * failing statement: an onError handler that lets the script go on, or, without one, an exception
 * that ends it. Each test has its own scratch database, and the row count left behind shows which
 * statements ran.
 */
#include "platform/dataset/datasetexception.h"
#include "platform/dataset/sqlscriptrunner.h"
#include "testsupport/testserver.h"

#include <QSqlQuery>

#include "qtprinters.h"

#include <gtest/gtest.h>

using namespace orvik;
using orvik::testing::ScratchDatabase;

namespace {

// Returns -1 when the table cannot be read, so a missing table is not mistaken for an empty one.
int count(const QSqlDatabase& db, const QString& table)
{
    QSqlQuery q(db);
    if (!q.exec("SELECT COUNT(*) FROM " + table) || !q.next())
        return -1;
    return q.value(0).toInt();
}

// The semicolon inside 'a;b' must not split the statement. The third statement repeats key 1 and
// fails; the fourth shows whether the script went on.
const char* kScript =
    "CREATE TABLE t (id INT PRIMARY KEY, s VARCHAR(20));\n"
    "INSERT INTO t VALUES (1, 'a;b');\n"
    "INSERT INTO t VALUES (1, 'doppelt');\n"
    "INSERT INTO t VALUES (2, 'c');\n";

} // namespace

TEST(SqlScriptRunner, ErrorHandlerSeesTheFailingStatementAndMayContinue)
{
    ScratchDatabase scratch;
    SqlScriptRunner script(scratch.db());
    script.setText(kScript);
    QList<SqlScriptRunner::Error> seen;
    script.onError = [&](const SqlScriptRunner::Error& e) {
        seen << e;
        return SqlScriptRunner::Continue;
    };
    script.execute();
    ASSERT_EQ(seen.size(), 1);
    EXPECT_EQ(seen[0].index, 2);
    EXPECT_EQ(seen[0].line, 3);
    EXPECT_EQ(seen[0].statement, "INSERT INTO t VALUES (1, 'doppelt')");
    EXPECT_EQ(seen[0].nativeCode, "1062");
    EXPECT_TRUE(seen[0].message.contains("Duplicate entry"));
    EXPECT_EQ(script.errors().size(), 1);
    EXPECT_EQ(count(scratch.db(), "t"), 2);
}

TEST(SqlScriptRunner, AbortStopsAtTheFailingStatement)
{
    ScratchDatabase scratch;
    SqlScriptRunner script(scratch.db());
    script.setText(kScript);
    // No onError is set, so the first failure is thrown; the message also names the script line
    // ("Zeile 3").
    try {
        script.execute();
        FAIL() << "no error";
    } catch (const DatasetError& e) {
        EXPECT_EQ(e.nativeCode(), "1062");
        EXPECT_EQ(e.sql(), "INSERT INTO t VALUES (1, 'doppelt')");
        EXPECT_TRUE(e.message().contains("Duplicate entry"));
        EXPECT_TRUE(e.message().contains("Zeile 3"));
    }
    EXPECT_EQ(count(scratch.db(), "t"), 1); // the statement after the failure did not run
}

TEST(SqlScriptRunner, DelimiterMacrosAndParameters)
{
    ScratchDatabase scratch;
    SqlScriptRunner script(scratch.db());
    // The changed delimiter keeps the semicolons in the procedure body from ending the statement.
    // Macros are replaced in the body as well.
    script.setText("CREATE TABLE &tab (n INT, s VARCHAR(20));\n"
                   "DELIMITER //\n"
                   "CREATE PROCEDURE fill() BEGIN INSERT INTO &tab VALUES (1, 'x'); INSERT INTO &tab VALUES (2, 'y'); END//\n"
                   "DELIMITER ;\n"
                   "CALL fill();\n"
                   "INSERT INTO &tab VALUES (3, :text);\n");
    script.setMacro("tab", "werte");
    script.setParam("text", "Grüße 'aus' \\ Köln");
    script.execute();
    EXPECT_EQ(count(scratch.db(), "werte"), 3);
    QSqlQuery q(scratch.db());
    ASSERT_TRUE(q.exec("SELECT s FROM werte WHERE n = 3") && q.next());
    EXPECT_EQ(q.value(0).toString(), "Grüße 'aus' \\ Köln");
    EXPECT_THROW(script.setMacro("tab", "werte; DROP DATABASE x"), DatasetError);
}
