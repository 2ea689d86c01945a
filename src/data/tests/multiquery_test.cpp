/*
 * Runs TMultiQuery against a scratch database: each sub-query that is set fills a table of its own
 * on opening, the main statement reaches it through &_Tab1 to &_Tab5, and closing drops it again.
 * The fixture looks for these tables on the same connection the query uses, so it can tell which
 * exist at a given moment. Further tests cover names, refused statements and failures part-way,
 * and a last one follows TTmpTable without a server.
 */
#include "data/multiquery.h"
#include "data/tmptable.h"
#include "domain/abiconsts.h"
#include "platform/dataset/datasetexception.h"
#include "testsupport/testserver.h"

#include <QSqlError>
#include <QSqlQuery>

#include <gtest/gtest.h>

#include <set>

using namespace orvik;
using namespace orvik::testing;

namespace {

// There is no TearDown: the queries are local to the test bodies and die before the fixture
// releases the scratch database.
class MultiQueryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ORVIK_REQUIRE_TEST_SERVER(TestServer::fromEnvironment());
        scratch = std::make_unique<ScratchDatabase>();
        exec("CREATE TABLE kurse (id INT PRIMARY KEY, typ INT, name VARCHAR(20))");
        // Two rows have typ 1 and one has typ 0; the counts expected below rest on this.
        exec("INSERT INTO kurse VALUES (1, 0, 'LK Mathe'), (2, 1, 'GK Deutsch'), (3, 1, 'GK Kunst')");
    }
    void exec(const char* sql)
    {
        QSqlQuery q(scratch->db());
        ASSERT_TRUE(q.exec(QString::fromUtf8(sql))) << q.lastError().text().toStdString();
    }
    // Which of the object's five tables exist on the scratch connection.
    std::set<QString> tempTables(const TMultiQuery& mq)
    {
        std::set<QString> out;
        for (int n = 1; n <= TMultiQuery::SubQueryCount; ++n) {
            const QString name = mq.tmpTableName(n);
            QSqlQuery q(scratch->db());
            // LIMIT 0 reads no rows, so the statement succeeds exactly when the table can be
            // selected from. An unset name counts as no table.
            if (!name.isEmpty() && q.exec(QStringLiteral("SELECT 1 FROM `%1` LIMIT 0").arg(name)))
                out.insert(name);
        }
        return out;
    }
    std::unique_ptr<ScratchDatabase> scratch;
};

TEST_F(MultiQueryTest, OnlySecondSubQueryCreatesOneTableAndCloseDropsAll)
{
    TMultiQuery q(scratch->db(), QStringLiteral("SELECT COUNT(*) AS n FROM &_Tab2"));
    // The two list entries form one statement, which selects ids 2 and 3 and so gives the count 2.
    q.setSubSQL2({QStringLiteral("SELECT id FROM kurse"), QStringLiteral("WHERE typ = 1")});
    q.open();
    EXPECT_EQ(q.fieldByName(QStringLiteral("n")).value().toInt(), 2);
    const std::set<QString> open = tempTables(q);
    EXPECT_EQ(open.size(), 1u);
    EXPECT_EQ(open.count(q.tmpTableName(2)), 1u);
    q.close();
    EXPECT_TRUE(tempTables(q).empty());
    // the same names on the next opening
    const QString name = q.tmpTableName(2);
    q.open();
    EXPECT_EQ(q.tmpTableName(2), name);
    q.close();
}

TEST_F(MultiQueryTest, SubQueriesJoinedInMainStatement)
{
    TMultiQuery q(scratch->db(),
                  QStringLiteral("SELECT a.name FROM &_Tab1 a JOIN &_Tab3 b ON a.id = b.id ORDER BY a.name"));
    q.setSubSQL1({QStringLiteral("SELECT id, name FROM kurse")});
    // Ids 2 and 3 survive the join, and 'GK Deutsch' sorts before 'GK Kunst'.
    q.setSubSQL3({QStringLiteral("SELECT id FROM kurse WHERE id > 1")});
    q.open();
    ASSERT_EQ(q.recordCount(), 2);
    EXPECT_EQ(q.field(0).value().toString(), QStringLiteral("GK Deutsch"));
    EXPECT_EQ(tempTables(q).size(), 2u);
}

TEST_F(MultiQueryTest, NamedConstantBoundAsItsCode)
{
    const TAbiConsts& consts = AbiConsts();
    const int i = consts.getIndexOf(QStringLiteral("ktGNiv2"));
    ASSERT_GE(i, 0);
    const int code = consts.getCode(i);
    TMultiQuery q(scratch->db(), QStringLiteral("SELECT c FROM &_Tab1"));
    // The first placeholder must take the constant's code; the second must not keep the statement
    // from opening.
    q.setSubSQL1({QStringLiteral("SELECT :ktGNiv2 AS c, :unbekannt AS d")});
    q.open();
    EXPECT_EQ(q.fieldByName(QStringLiteral("c")).value().toInt(), code);
}

TEST_F(MultiQueryTest, NamesDifferBetweenObjectsEvenManyInARow)
{
    std::set<QString> suffixes;
    for (int k = 0; k < 30; ++k) {
        TMultiQuery q;
        for (int n = 1; n <= TMultiQuery::SubQueryCount; ++n)
            suffixes.insert(q.tableSuffix(n));
    }
    // 30 objects with 5 suffixes each give 150. The set swallows duplicates, so a single clash
    // lowers the size, even between objects that never lived at the same time.
    EXPECT_EQ(suffixes.size(), 150u);

    // two objects on one connection, both open at once
    TMultiQuery a(scratch->db(), QStringLiteral("SELECT COUNT(*) FROM &_Tab1"));
    TMultiQuery b(scratch->db(), QStringLiteral("SELECT COUNT(*) FROM &_Tab1"));
    a.setSubSQL1({QStringLiteral("SELECT id FROM kurse")});
    b.setSubSQL1({QStringLiteral("SELECT id FROM kurse WHERE typ = 0")});
    a.open();
    b.open();
    EXPECT_NE(a.tmpTableName(1), b.tmpTableName(1));
    // Refreshing a while b is open must refill only a's table: a still counts 3 rows and b 1.
    a.refresh();
    EXPECT_EQ(a.field(0).value().toInt(), 3);
    EXPECT_EQ(b.field(0).value().toInt(), 1);
}

TEST_F(MultiQueryTest, OnlyOneQueryRunsInsideTheTable)
{
    // In turn: text that closes a surrounding bracket, a changed delimiter, a statement that is no
    // query, and two queries in one.
    const char* refused[] = {
        "SELECT 1); DROP TABLE kurse; SELECT (1",
        "DELIMITER //\nSELECT 1; DROP TABLE kurse//",
        "DELETE FROM kurse",
        "SELECT 1; SELECT 2",
    };
    for (const char* sub : refused) {
        TMultiQuery q(scratch->db(), QStringLiteral("SELECT 1"));
        q.setSubSQL1({QString::fromUtf8(sub)});
        EXPECT_THROW(q.open(), DatasetError) << sub;
        EXPECT_FALSE(q.isActive());
    }
    // If the table had been dropped the count itself would fail, and if it had been emptied the
    // count would be 0.
    QSqlQuery count(scratch->db());
    ASSERT_TRUE(count.exec(QStringLiteral("SELECT COUNT(*) FROM kurse")));
    ASSERT_TRUE(count.next());
    EXPECT_EQ(count.value(0).toInt(), 3);

    TMultiQuery main(scratch->db(), QStringLiteral("SELECT 1; DELETE FROM kurse"));
    EXPECT_THROW(main.open(), DatasetError);
}

TEST_F(MultiQueryTest, FailingSubQueryStopsWithServerError)
{
    TMultiQuery q(scratch->db(), QStringLiteral("SELECT * FROM &_Tab2"));
    q.setSubSQL1({QStringLiteral("SELECT id FROM kurse")});
    // The first sub-query works and the second names a column that does not exist, for which MySQL
    // reports error 1054. The first table therefore exists already when the opening fails.
    q.setSubSQL2({QStringLiteral("SELECT nichtda FROM kurse")});
    try {
        q.open();
        FAIL() << "opened";
    } catch (const DatasetError& e) {
        EXPECT_EQ(e.nativeCode(), QStringLiteral("1054"));
    }
    EXPECT_FALSE(q.isActive());
    EXPECT_TRUE(tempTables(q).empty()); // table 1 went with the failed opening
}

TEST(TmpTable, CreateTmpTableUntilClose)
{
    TTmpTable t;
    // A defined field alone does not make the table temporal; creating it does, and closing takes
    // that back.
    t.addField(QStringLiteral("Field1"), QMetaType::QString, 12);
    EXPECT_FALSE(t.IsTemporal());
    t.CreateTmpTable();
    t.open();
    t.appendRecord({QStringLiteral("Zelle")});
    EXPECT_TRUE(t.IsTemporal());
    EXPECT_EQ(t.recordCount(), 1);
    t.close();
    EXPECT_FALSE(t.IsTemporal());
}

} // namespace
