/*
 * Checks how a query fills parameters named like a domain constant with that constant's code. The
 * server tests open real queries and follow the order at opening: constants are bound first, then
 * the beforeOpen handler runs, then the statement is executed. The last test needs no server: it
 * calls the binding directly on random parameter lists and compares value and type with a plain
 * search written out in a helper.
 */
#include "data/abiquery.h"
#include "domain/abiconsts.h"
#include "testsupport/testserver.h"

#include <gtest/gtest.h>

#include <random>

using namespace orvik;
using namespace orvik::testing;

namespace {

class AbiQueryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Stands before the scratch database, which cannot be created without a server.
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
    // The caller's 5 must lose against the constant's 0, while Jahr matches no constant and keeps
    // 2026.
    q.setParam(QStringLiteral("ktLK"), 5);
    q.setParam(QStringLiteral("Jahr"), 2026);
    q.open();
    EXPECT_EQ(q.fieldByName(QStringLiteral("lk")).value().toInt(), 0);
    EXPECT_EQ(q.fieldByName(QStringLiteral("gk")).value().toInt(), 3);
    EXPECT_EQ(q.fieldByName(QStringLiteral("kolleg")).value().toInt(), 9);
    EXPECT_EQ(q.fieldByName(QStringLiteral("st")).value().toInt(), 3);
    EXPECT_EQ(q.fieldByName(QStringLiteral("jahr")).value().toInt(), 2026);
    // The type tells who set the value: the binding stores 16-bit codes, the caller an int.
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
    // The handler's 4 wins over the bound 0 because it is set later. The cast is valid since
    // TAbiQuery is itself a SqlDataset.
    q.beforeOpen = [](Dataset& d) { static_cast<SqlDataset&>(d).setParam(QStringLiteral("ktLK"), 4); };
    q.open();
    EXPECT_EQ(q.fieldByName(QStringLiteral("lk")).value().toInt(), 4);
    EXPECT_EQ(q.fieldByName(QStringLiteral("ohne")).value().toInt(), 1);

    TAbiQuery plain(scratch->db(), QStringLiteral("SELECT 42 AS x"));
    plain.open();
    EXPECT_EQ(plain.fieldByName(QStringLiteral("x")).value().toInt(), 42);
    EXPECT_TRUE(plain.paramNames().isEmpty());
}

// The binding as written down: each constant in registration order looks
// up its parameter by name, regardless of case.
QHash<QString, QVariant> literalGebunden(const QStringList& params, const QHash<QString, QVariant>& vorher)
{
    // Starting from the caller's values keeps those parameters that match no constant. Keys are
    // lower case, so lookups do not depend on the spelling in the statement.
    QHash<QString, QVariant> werte = vorher;
    const TAbiConsts& c = AbiConsts();
    for (int i = 0; i < c.getCount(); ++i)
        for (const QString& p : params)
            if (p.compare(c.getID(i), Qt::CaseInsensitive) == 0) {
                werte[p.toLower()] = QVariant::fromValue(qint16(c.getCode(i)));
                break;
            }
    return werte;
}

TEST(AbiQueryBinding, NameTableBindsAsTheConstantByConstantSearch)
{
    const TAbiConsts& c = AbiConsts();
    // The fixed seed makes a failing round come back in the next run.
    std::mt19937 zufall(27);
    for (int runde = 0; runde < 200; ++runde) {
        QStringList params;
        QHash<QString, QVariant> vorher;
        const int n = int(zufall() % 8);
        for (int k = 0; k < n; ++k) {
            // About two of three names are constants; the rest, such as Jahr4, must stay untouched
            // by the binding.
            QString name = zufall() % 3 ? c.getID(int(zufall() % unsigned(c.getCount()))) : QStringLiteral("Jahr%1").arg(k);
            for (QChar& ch : name)
                if (zufall() % 2)
                    ch = ch.isUpper() ? ch.toLower() : ch.toUpper();
            // Names that differ merely in case are one parameter, so a second one is dropped and
            // the list may be shorter than n.
            if (std::any_of(params.begin(), params.end(), [&](const QString& p) { return p.compare(name, Qt::CaseInsensitive) == 0; }))
                continue;
            params << name;
            vorher.insert(name.toLower(), int(zufall() % 50));
        }
        // The leading 1 keeps the statement valid when the list is empty.
        QString sql = QStringLiteral("SELECT 1");
        for (const QString& p : params)
            sql += QStringLiteral(", :") + p;
        TAbiQuery q;
        q.setSql(sql);
        for (auto it = vorher.begin(); it != vorher.end(); ++it)
            q.setParam(it.key(), it.value());
        TAbiQuery::bindConstants(q);
        const QHash<QString, QVariant> soll = literalGebunden(params, vorher);
        for (const QString& p : params) {
            EXPECT_EQ(q.param(p), soll.value(p.toLower())) << sql.toStdString();
            // Checked separately because QVariant compares numbers by value: an int 3 equals a
            // 16-bit 3.
            EXPECT_EQ(q.param(p).metaType().id(), soll.value(p.toLower()).metaType().id()) << p.toStdString();
        }
    }
}

} // namespace
