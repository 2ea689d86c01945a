/*
 * Checks how filter queries are recorded in the table filterquery, and what happens when the table
 * is absent or the connection fails. SetUp points the global options at a scratch database before
 * a test first calls GetDataQueries, so the module connects with those settings. Saved rows are
 * read back over the scratch connection rather than through the module, while a recorder catches
 * user messages so that tests can assert silence or a single report.
 */
#include "data/dataqueries.h"
#include "data/usermessages.h"
#include "globaldmfixture.h"

#include <QSqlQuery>

using namespace orvik;
using namespace orvik::testing;

namespace {

// Titles are dropped and all three severities share one list, so an empty list means that nothing
// was shown.
class RecordingMessages : public UserMessages {
public:
    void ShowInformation(const QString&, const QString& t) override { texts << t; }
    void ShowWarning(const QString&, const QString& t) override { texts << t; }
    void ShowError(const QString& t) override { texts << t; }
    QStringList texts;
};

class DataQueriesTest : public GlobalDMTest {
protected:
    void SetUp() override
    {
        GlobalDMTest::SetUp();
        ORVIK_REQUIRE_TEST_SERVER(server());
        scratch = std::make_unique<ScratchDatabase>(QStringLiteral("orvikfq"));
        TOptions& o = GetOptions();
        o.SetServerName(server().host);
        o.SetServerPort(server().port);
        o.SetDatabaseName(scratch->name());
        o.SetUserName(server().rootUser);
        o.SetUserPassword(server().rootPassword);
        o.SetFilterName(QStringLiteral("Abgänger"));
        setUserMessages(&messages);
    }
    void TearDown() override
    {
        // The module goes before the scratch database its options name.
        FreeDataQueries();
        // The recorder is a member of the fixture, so the global pointer must be cleared before
        // the fixture dies.
        setUserMessages(nullptr);
        scratch.reset();
        GlobalDMTest::TearDown();
    }
    // Kept out of SetUp so that a test can run without the table.
    void createTable()
    {
        QSqlQuery q(scratch->db());
        ASSERT_TRUE(q.exec(QStringLiteral(
            "CREATE TABLE filterquery (ID INT AUTO_INCREMENT PRIMARY KEY, FilterID VARCHAR(100), "
            "UpdateCount INT, FilterBereich INT, SQLCode TEXT, Version VARCHAR(20))")));
    }
    QList<QVariantList> rows()
    {
        QList<QVariantList> out;
        QSqlQuery q(scratch->db());
        q.exec(QStringLiteral("SELECT FilterID, UpdateCount, FilterBereich, SQLCode, Version FROM filterquery ORDER BY ID"));
        while (q.next())
            out << QVariantList{q.value(0), q.value(1), q.value(2), q.value(3), q.value(4)};
        return out;
    }
    std::unique_ptr<ScratchDatabase> scratch;
    RecordingMessages messages;
};

TEST_F(DataQueriesTest, SameFilterTwiceCountsOtherAreaAddsRow)
{
    createTable();
    TdataQueries& dq = GetDataQueries();
    ASSERT_TRUE(dq.FilterQueryExist());
    // a inserts a row with count 0, b has the same area 6 and raises it to 1 with its own SQL, and
    // c with area 7 gets a second row at 0.
    const TFilterQueryData a{6, QStringLiteral("SELECT 1")}, b{6, QStringLiteral("SELECT 2")}, c{7, QStringLiteral("SELECT 3")};
    dq.SaveFilterQuery(&a);
    EXPECT_FALSE(dq.isConnected());
    GetOptions().SetFilterName(QStringLiteral("ABGÄNGER")); // case does not matter
    dq.SaveFilterQuery(&b);
    dq.SaveFilterQuery(&c);
    // Null is accepted and adds no row.
    dq.SaveFilterQuery(nullptr);
    const QList<QVariantList> r = rows();
    ASSERT_EQ(r.size(), 2);
    // The spelling of the first save stays.
    EXPECT_EQ(r[0][0].toString(), QStringLiteral("Abgänger"));
    EXPECT_EQ(r[0][1].toInt(), 1);
    EXPECT_EQ(r[0][3].toString(), QStringLiteral("SELECT 2"));
    EXPECT_EQ(r[0][4].toString(), QStringLiteral("3.0"));
    EXPECT_EQ(r[1][1].toInt(), 0);
    EXPECT_EQ(r[1][2].toInt(), 7);
    EXPECT_TRUE(messages.texts.isEmpty());
}

TEST_F(DataQueriesTest, WithoutTableNothingHappens)
{
    TdataQueries& dq = GetDataQueries();
    EXPECT_FALSE(dq.FilterQueryExist());
    EXPECT_FALSE(dq.isConnected());
    const TFilterQueryData a{1, QStringLiteral("SELECT 1")};
    EXPECT_NO_THROW(dq.SaveFilterQuery(&a));
    EXPECT_TRUE(messages.texts.isEmpty());
}

TEST_F(DataQueriesTest, FailingConnectionShownAndModuleStillMade)
{
    // Must precede the first GetDataQueries call, which would otherwise connect with the right
    // password.
    GetOptions().SetUserPassword(QStringLiteral("falsch"));
    TdataQueries& dq = GetDataQueries();
    EXPECT_FALSE(dq.FilterQueryExist());
    EXPECT_EQ(messages.texts.size(), 1);
}

} // namespace
