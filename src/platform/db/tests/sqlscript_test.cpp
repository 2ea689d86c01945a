/*
 * Tests SqlScript in three steps: splitting script text into statements, loading a script from the
 * resources, and running one against a database. The splitting cases are pure text comparisons
 * driven by a table. The run tests take a connection from ScratchDatabase, execute a script
 * through SqlScript::run and then query the same connection to see what the script left behind.
 */
#include "platform/db/dberror.h"
#include "platform/db/sqlscript.h"
#include "testsupport/testserver.h"

#include <QSqlQuery>

#include <gtest/gtest.h>

using namespace orvik;

namespace {

struct SplitCase {
    const char* name;
    const char* script;
    std::vector<const char*> statements;
};

// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// SplitCase. A failing case is then printed by its name.
void PrintTo(const SplitCase& c, std::ostream* os)
{
    *os << c.name;
}

class SplitTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitTest, SplitsIntoStatements)
{
    const SplitCase& c = GetParam();
    const QStringList got = SqlScript::split(QString::fromUtf8(c.script));
    QStringList want;
    for (const char* s : c.statements)
        want << QString::fromUtf8(s);
    EXPECT_EQ(got, want);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SplitTest,
    ::testing::Values(
        SplitCase{"plain", "SELECT 1; SELECT 2;", {"SELECT 1", "SELECT 2"}},
        SplitCase{"no_final_semicolon", "SELECT 1;\nSELECT 2", {"SELECT 1", "SELECT 2"}},
        SplitCase{"semicolon_in_strings", "INSERT INTO t VALUES ('a;b', \"c;d\"); SELECT `x;y` FROM t;",
                  {"INSERT INTO t VALUES ('a;b', \"c;d\")", "SELECT `x;y` FROM t"}},
        SplitCase{"escaped_quotes", "SELECT 'it''s;', 'a\\';b'; SELECT 3;", {"SELECT 'it''s;', 'a\\';b'", "SELECT 3"}},
        SplitCase{"line_comments", "-- eins; zwei\nSELECT 1; # drei;\nSELECT 2;", {"SELECT 1", "SELECT 2"}},
        SplitCase{"double_dash_without_blank", "SELECT 1--2;", {"SELECT 1--2"}},
        SplitCase{"block_comment", "SELECT /* ; */ 1;", {"SELECT /* ; */ 1"}},
        SplitCase{"executable_comment", "/*!40101 SET NAMES utf8 */;", {"/*!40101 SET NAMES utf8 */"}},
        SplitCase{"only_comments", "-- nichts\n/* gar nichts */\n", {}},
        SplitCase{"delimiter", "DELIMITER $$\nCREATE PROCEDURE p() BEGIN SELECT 1; SELECT 2; END$$\nDELIMITER ;\nSELECT 3;",
                  {"CREATE PROCEDURE p() BEGIN SELECT 1; SELECT 2; END", "SELECT 3"}},
        SplitCase{"umlauts", "SELECT 'Größe';", {"SELECT 'Größe'"}}),
    [](const ::testing::TestParamInfo<SplitCase>& i) { return std::string(i.param.name); });

TEST(SqlScriptResource, FoundWithoutRegardToCaseAndBomDropped)
{
    ASSERT_TRUE(SqlScript::hasResource(QStringLiteral("PROBE_skript")));
    const QString text = SqlScript::loadResource(QStringLiteral("probe_skript"));
    // A byte order mark left in the text would be its first character and make this check fail.
    EXPECT_TRUE(text.startsWith(QStringLiteral("-- Probe")));
    EXPECT_TRUE(text.contains(QStringLiteral("Grüße")));
}

TEST(SqlScriptResource, MissingScriptThrows)
{
    EXPECT_THROW(SqlScript::loadResource(QStringLiteral("gibt_es_nicht")), EDBError);
}

TEST(SqlScriptRun, StopsAtFirstFailingStatementWithServerMessage)
{
    orvik::testing::ScratchDatabase scratch;
    QSqlDatabase db = scratch.db();
    const QString script = QStringLiteral(
        "CREATE TABLE t (a int);\n"
        "INSERT INTO t VALUES (1);\n"
        "INSERT INTO gibtsnicht VALUES (2);\n"
        "INSERT INTO t VALUES (3);\n");
    try {
        SqlScript::run(db, script, QStringLiteral("probe"));
        FAIL() << "no error";
    } catch (const EDBError& e) {
        // Statements are counted from 1: CREATE TABLE is 1, the first INSERT 2, the failing one 3.
        EXPECT_TRUE(e.message().contains(QStringLiteral("Anweisung 3"))) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(QStringLiteral("gibtsnicht"))) << e.message().toStdString();
        EXPECT_EQ(e.nativeCode(), QStringLiteral("1146"));
    }
    QSqlQuery q(db);
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT GROUP_CONCAT(a) FROM t")));
    ASSERT_TRUE(q.next());
    // The row from statement 2 stays and statement 4 was not run; had the script continued, the
    // result would hold 3 as well.
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("1"));
}

TEST(SqlScriptRun, RestoresForeignKeyChecksAfterFailure)
{
    orvik::testing::ScratchDatabase scratch;
    QSqlDatabase db = scratch.db();
    EXPECT_THROW(SqlScript::run(db, QStringLiteral("SET FOREIGN_KEY_CHECKS = 0; SELECT * FROM fehlt;")), EDBError);
    // The setting belongs to the session, so it has to be read over the connection that ran the
    // script.
    QSqlQuery q(db);
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT @@SESSION.foreign_key_checks")));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 1);
}

TEST(SqlScriptRun, RunsProcedureDefinedWithDelimiter)
{
    orvik::testing::ScratchDatabase scratch;
    QSqlDatabase db = scratch.db();
    SqlScript::run(db, QStringLiteral("CREATE TABLE t (a int);\n"
                                      "DELIMITER //\n"
                                      "CREATE PROCEDURE fill() BEGIN INSERT INTO t VALUES (1); INSERT INTO t VALUES (2); END//\n"
                                      "DELIMITER ;\n"
                                      "CALL fill();\n"));
    QSqlQuery q(db);
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT COUNT(*) FROM t")));
    ASSERT_TRUE(q.next());
    // Both inserts must have run, which shows that the semicolons inside the procedure body did
    // not end the CREATE PROCEDURE statement.
    EXPECT_EQ(q.value(0).toInt(), 2);
}

} // namespace
