/*
 * Checks order and ownership in TSortedList and TFreeList. The items count themselves in an
 * integer of the test, so a deleted or surviving item shows in that number. The integer is
 * declared before the list, because a list that frees its items in its destructor still writes to
 * it.
 */
#include "platform/util/sortedlist.h"

#include <gtest/gtest.h>

using orvik::TFreeList;
using orvik::TSortedList;

namespace {

struct Item {
    Item(int k, int* alive) : key(k), alive(alive) { ++*alive; }
    ~Item() { --*alive; }
    int key;
    int* alive;
};

class ByKey : public TSortedList<Item> {
public:
    using TSortedList::TSortedList;
    // The difference has the sign Compare needs; it would overflow for keys very far apart, which
    // these small ones are not.
    int Compare(const Item* a, const Item* b) const override { return a->key - b->key; }
};

} // namespace

TEST(SortedList, AddKeepsOrderAndPutsNewEqualItemFirst)
{
    int alive = 0;
    ByKey list(true);
    EXPECT_EQ(list.Add(new Item(5, &alive)), 0);
    EXPECT_EQ(list.Add(new Item(1, &alive)), 0);
    EXPECT_EQ(list.Add(new Item(9, &alive)), 2);
    auto* five = list[1];
    auto* otherFive = new Item(5, &alive);
    // The list holds 1, 5, 9. The first item not before the new 5 is the old one at index 1, so
    // that moves to 2.
    EXPECT_EQ(list.Add(otherFive), 1);
    EXPECT_EQ(list[1], otherFive);
    EXPECT_EQ(list[2], five);
}

TEST(SortedList, OwnershipFollowsFlag)
{
    int alive = 0;
    Item* kept = nullptr;
    {
        ByKey notOwning(false);
        kept = new Item(1, &alive);
        notOwning.Add(kept);
        // Does nothing here, since the flag is false.
        notOwning.FreeItems();
        EXPECT_EQ(notOwning.Count(), 1);
    }
    EXPECT_EQ(alive, 1);
    {
        ByKey notOwning(false);
        notOwning.Add(kept);
        notOwning.Erase(kept); // Erase frees in both kinds
    }
    EXPECT_EQ(alive, 0);
    {
        ByKey owning(true);
        owning.Add(new Item(2, &alive));
        owning.Add(new Item(1, &alive));
    }
    EXPECT_EQ(alive, 0);
}

TEST(SortedList, ResortAfterKeyChange)
{
    int alive = 0;
    ByKey list(true);
    for (int k : {3, 1, 2})
        list.Add(new Item(k, &alive));
    // The list is 1, 2, 3 and becomes 10, 2, 3; changing a key moves nothing until Resort makes it
    // 2, 3, 10.
    list[0]->key = 10;
    list.Resort();
    EXPECT_EQ(list[0]->key, 2);
    EXPECT_EQ(list[2]->key, 10);
}

TEST(FreeList, EraseFreesAndDestructorFreesAll)
{
    int alive = 0;
    {
        TFreeList<Item> list;
        list.Add(new Item(1, &alive));
        list.Add(new Item(2, &alive));
        list.Add(new Item(3, &alive));
        list.Erase(0);
        EXPECT_EQ(alive, 2);
        EXPECT_EQ(list[0]->key, 2);
    }
    EXPECT_EQ(alive, 0);
}
