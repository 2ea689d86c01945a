#include "data/abiquery.h"
#include "testsupport/testserver.h"

#include <gtest/gtest.h>

using namespace orvik;
using namespace orvik::testing;

namespace {

class AbiQueryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ORVIK_REQUIRE_TEST_SERVER(TestServer::fromEnvironment());
        scratch = std::make_unique<ScratchDatabase>();
    }
    std::unique_ptr<ScratchDatabase> scratch;
};

TEST_F(AbiQueryTest, NamedConstantsAreBoundRegardlessOfCaseAndOverwriteTheCaller)
{
    TAbiQuery q(scratch->db(),
                QStringLiteral("SELECT CAST(:KTLK AS SIGNED) AS lk, CAST(:ktGK AS SIGNED) AS gk, CAST(:sakolleg AS SIGNED) AS kolleg, "
                               "CAST(:wfSportTheorie AS SIGNED) AS st, CAST(:Jahr AS SIGNED) AS jahr"));
    q.setParam(QStringLiteral("ktLK"), 5);
    q.setParam(QStringLiteral("Jahr"), 2026);
    q.open();
    EXPECT_EQ(q.fieldByName(QStringLiteral("lk")).value().toInt(), 0);
    EXPECT_EQ(q.fieldByName(QStringLiteral("gk")).value().toInt(), 3);
    EXPECT_EQ(q.fieldByName(QStringLiteral("kolleg")).value().toInt(), 9);
    EXPECT_EQ(q.fieldByName(QStringLiteral("st")).value().toInt(), 3);
    EXPECT_EQ(q.fieldByName(QStringLiteral("jahr")).value().toInt(), 2026);
    EXPECT_EQ(q.param(QStringLiteral("ktlk")).metaType().id(), QMetaType::Short);
    EXPECT_EQ(q.param(QStringLiteral("Jahr")).metaType().id(), QMetaType::Int);

    // bound again on every open, even after the caller changed it
    q.close();
    q.setParam(QStringLiteral("KTLK"), 7);
    q.open();
    EXPECT_EQ(q.fieldByName(QStringLiteral("lk")).value().toInt(), 0);
}

TEST_F(AbiQueryTest, BeforeOpenHandlerRunsAfterTheBindingAndUnsetParametersStayNull)
{
    TAbiQuery q(scratch->db(), QStringLiteral("SELECT CAST(:ktLK AS SIGNED) AS lk, :Jahr IS NULL AS ohne"));
    q.beforeOpen = [](Dataset& d) { static_cast<SqlDataset&>(d).setParam(QStringLiteral("ktLK"), 4); };
    q.open();
    EXPECT_EQ(q.fieldByName(QStringLiteral("lk")).value().toInt(), 4);
    EXPECT_EQ(q.fieldByName(QStringLiteral("ohne")).value().toInt(), 1);

    TAbiQuery plain(scratch->db(), QStringLiteral("SELECT 42 AS x"));
    plain.open();
    EXPECT_EQ(plain.fieldByName(QStringLiteral("x")).value().toInt(), 42);
    EXPECT_TRUE(plain.paramNames().isEmpty());
}

} // namespace
