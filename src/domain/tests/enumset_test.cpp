/*
 * Exercises the enumeration set as a bit mask in which a member's ordinal is its bit position:
 * construction, membership, set operators, ranges and iteration. Enumerations from abitypes.h and
 * the integer-based SemesterSet serve as element types.
 */
#include "domain/abitypes.h"
#include "domain/enumset.h"

#include <gtest/gtest.h>

#include <vector>

using namespace orvik;

TEST(EnumSet, BuildsFromMembersAndMask)
{
    constexpr KursTypenSet s = {ktLK, ktGK, ktGNiv2};
    // static_assert proves that the set can be built and read at compile time, as constant tables
    // need.
    static_assert(s.mask() == ((1u << ktLK) | (1u << ktGK) | (1u << ktGNiv2)));
    EXPECT_EQ(KursTypenSet::fromMask(s.mask()), s);
    EXPECT_EQ(s.count(), 3);
    EXPECT_TRUE(s.contains(ktGK));
    EXPECT_FALSE(s.contains(ktP3));
    EXPECT_TRUE(KursTypenSet().isEmpty());
    EXPECT_EQ(KursTypenSet(ktP4), (KursTypenSet{ktP4}));
}

TEST(EnumSet, IncludeExcludeAndOperators)
{
    KursTypenSet s;
    // Both calls return the set for chaining. Including ktP3 twice changes nothing, and neither
    // does excluding the absent ktLK below.
    s.include(ktP3).include(ktP4).include(ktP3);
    EXPECT_EQ(s, (KursTypenSet{ktP3, ktP4}));
    s.exclude(ktP3).exclude(ktLK);
    EXPECT_EQ(s, KursTypenSet{ktP4});

    const KursTypenSet a = {ktLK, ktP3, ktP4};
    const KursTypenSet b = {ktP4, ktGK};
    EXPECT_EQ(a | b, (KursTypenSet{ktLK, ktP3, ktP4, ktGK}));
    EXPECT_EQ(a & b, KursTypenSet{ktP4});
    EXPECT_EQ(a - b, (KursTypenSet{ktLK, ktP3}));
    EXPECT_TRUE(a != b);
    EXPECT_TRUE((a | b).containsAll(a));
    EXPECT_FALSE(a.containsAll(b));
}

TEST(EnumSet, RangeIsInclusiveAndIteratesInOrder)
{
    const FachKategorienSet r = FachKategorienSet::range(fkMathematik, fkBiologie);
    std::vector<FachKategorien> seen(r.begin(), r.end());
    EXPECT_EQ(seen, (std::vector<FachKategorien>{fkMathematik, fkPhysik, fkChemie, fkBiologie}));
    // Reversed bounds give an empty set; they are not swapped.
    EXPECT_TRUE(FachKategorienSet::range(fkBiologie, fkMathematik).isEmpty());

    // the highest member of the largest enumeration
    const FachKategorienSet last = {fkIslam, fkDeutsch};
    seen.assign(last.begin(), last.end());
    EXPECT_EQ(seen, (std::vector<FachKategorien>{fkDeutsch, fkIslam}));
}

TEST(EnumSet, SemesterSetUsesBitsOneToFour)
{
    // Semesters are numbered from 1, so bit 0 stays unused: {1, 3} gives 2 + 8 = 0b1010, and
    // iteration returns the numbers themselves.
    EXPECT_EQ(AlleSemester.mask(), 0b11110u);
    const SemesterSet s = {1, 3};
    EXPECT_EQ(s.mask(), 0b1010u);
    std::vector<int> seen(s.begin(), s.end());
    EXPECT_EQ(seen, (std::vector<int>{1, 3}));
    EXPECT_FALSE(AlleSemester.contains(0));
    EXPECT_FALSE(AlleSemester.contains(5));
}
