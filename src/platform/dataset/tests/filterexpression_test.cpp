/*
 * Tests the limits of FilterExpression: nesting beyond 200 levels must be refused with a message,
 * while chains of 30000 AND or OR terms must work. Each filter is parsed and applied to one row
 * given as a map. A seeded random comparison then checks chains against their bracketed form.
 */
#include "platform/dataset/datasetexception.h"
#include "platform/dataset/filterexpression.h"

#include <QMap>

#include <gtest/gtest.h>

#include <random>

using namespace orvik;

namespace {

// A field missing from the map comes back as an invalid QVariant, so it is handed to the filter as
// null.
bool matches(const QString& filter, const QMap<QString, QVariant>& row)
{
    return FilterExpression(filter).matches([&row](const QString& f) { return row.value(f); });
}

QString repeated(const QString& s, int n)
{
    return s.repeated(n);
}

} // namespace

TEST(FilterExpressionLimits, DeepNestingIsRefusedWithAGermanMessage)
{
    const int deep = 30000;
    // Brackets, NOT and a mix of both, since each of them nests by itself.
    for (const QString& filter : {repeated("(", deep) + "a=1" + repeated(")", deep), repeated("NOT ", deep) + "a=1",
                                  repeated("(NOT ", deep) + "a=1" + repeated(")", deep)}) {
        try {
            FilterExpression e(filter);
            ADD_FAILURE() << "accepted " << filter.left(20).toStdString();
        } catch (const DatasetError& e) {
            EXPECT_EQ(e.message(), QStringLiteral("Der Filterausdruck ist zu tief verschachtelt (mehr als 200 Ebenen)."));
        }
    }
    // 199 brackets and 200 NOTs are still accepted.
    EXPECT_TRUE(matches(repeated("(", 199) + "a=1" + repeated(")", 199), {{"a", 1}}));
    EXPECT_TRUE(matches(repeated("NOT ", 200) + "a=1", {{"a", 1}}));
}

// Long chains stay flat; three-valued results as the binary operators give them.
TEST(FilterExpressionLimits, LongChainsOfOrAndAndEvaluate)
{
    // With a = 1 only the very last term is true, so the result depends on the whole chain being
    // read.
    const QString ors = repeated("a=2 OR ", 30000) + "a=1";
    EXPECT_TRUE(matches(ors, {{"a", 1}}));
    EXPECT_FALSE(matches(ors, {{"a", 3}}));
    const QString ands = repeated("a=1 AND ", 30000) + "b=1";
    EXPECT_TRUE(matches(ands, {{"a", 1}, {"b", 1}}));
    EXPECT_FALSE(matches(ands, {{"a", 1}, {"b", 2}}));

    // seeded: an n-ary chain equals the nested binary form
    std::mt19937 rng(7);
    // When b is null, 'b=1' is neither true nor false, which brings the third value into the
    // chains.
    const QStringList atoms{"a=1", "a=2", "b IS NULL", "b=1", "NOT a=1"};
    for (int round = 0; round < 200; ++round) {
        const QString op = rng() % 2 ? " OR " : " AND ";
        QString flat = atoms[rng() % atoms.size()];
        QString nested = flat;
        for (int i = 0, n = 1 + rng() % 5; i < n; ++i) {
            const QString atom = atoms[rng() % atoms.size()];
            flat += op + atom;
            // Brackets from the left: 'x OR y OR z' becomes '((x) OR y) OR z'.
            nested = "(" + nested + ")" + op + atom;
        }
        const QMap<QString, QVariant> row{{"a", int(rng() % 3)}, {"b", rng() % 2 ? QVariant() : QVariant(1)}};
        EXPECT_EQ(matches(flat, row), matches(nested, row)) << flat.toStdString();
        // matches() gives only true or false; the NOT around the chain lets a false result be told
        // from an unknown one.
        EXPECT_EQ(matches("NOT (" + flat + ")", row), matches("NOT (" + nested + ")", row)) << flat.toStdString();
    }
}
