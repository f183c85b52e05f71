/*
 * Pins down the order in which OrderedMap and OrderedSet enumerate their entries, and how lookups
 * and refused adds behave. Entries sit in slots and a walk follows the slots: a removal frees its
 * slot, the next add takes the slot freed last, and only when none is free does an add append.
 * Most order tests start from the small maps MapOf builds and compare the walk that KeysOf
 * records, while the later ones cover copies, removal during a walk, error texts and the set.
 */
#include "gamecore/OrderedMap.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gamecore/Types.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

template <class Map>
std::vector<int> KeysOf(const Map& map) {
    std::vector<int> keys;
    for (const auto& [key, value] : map) keys.push_back(key);
    return keys;
}

OrderedMap<int, std::string> MapOf(std::initializer_list<int> keys) {
    OrderedMap<int, std::string> map;
    for (const int key : keys) map.Add(key, std::to_string(key));
    return map;
}

TEST(OrderedMapOrder, FollowsTheFreeListRule) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the steps capture nothing; its signature also
        // fixes the type of their `auto&` parameter.
        void (*steps)(OrderedMap<int, std::string>&);
        std::vector<int> expected;
    };
    // Each case starts from keys 1, 2, 3 in slots 0, 1, 2. For "last-freed first", Remove(1) frees
    // slot 0 and Remove(3) frees slot 2, so 8 goes to slot 2 and 9 to slot 0, and the walk reads
    // 9, 2, 8.
    const Case cases[] = {
        {"insertion order", [](auto&) {}, {1, 2, 3}},
        {"a removed key leaves the order", [](auto& m) { m.Remove(2); }, {1, 3}},
        {"the next add takes the freed slot", [](auto& m) { m.Remove(2); m.Add(9, "9"); }, {1, 9, 3}},
        {"freed slots are reused last-freed first",
         [](auto& m) { m.Remove(1); m.Remove(3); m.Add(8, "8"); m.Add(9, "9"); }, {9, 2, 8}},
        {"adds beyond the free slots append",
         [](auto& m) { m.Remove(1); m.Add(8, "8"); m.Add(9, "9"); }, {8, 2, 3, 9}},
        {"removing a missing key frees nothing", [](auto& m) { m.Remove(7); m.Add(9, "9"); }, {1, 2, 3, 9}},
        {"clear forgets slots and free list",
         [](auto& m) { m.Remove(2); m.Clear(); m.Add(9, "9"); m.Add(8, "8"); }, {9, 8}},
    };
    for (const Case& c : cases) {
        auto map = MapOf({1, 2, 3});
        c.steps(map);
        EXPECT_EQ(KeysOf(map), c.expected) << c.name;
        EXPECT_EQ(map.Size(), c.expected.size()) << c.name;
    }
}

TEST(OrderedMapOrder, ACreatureMovedByRemoveAndAddKeepsItsTurn) {
    OrderedMap<Int3, std::string> field;
    field.Add({0, 0, 0}, "slime");
    field.Add({2, 0, 0}, "wolf");
    field.Add({4, 0, 0}, "goblin");

    // The position is the key, so a move is a remove and an add. The slime frees slot 0 and takes
    // it back at once; an add of another creature between the two would take that slot instead.
    field.Remove({0, 0, 0});
    field.Add({0, 3, 0}, "slime");

    std::vector<std::string> order;
    for (const auto& [cell, name] : field) order.push_back(name);
    EXPECT_THAT(order, ElementsAre("slime", "wolf", "goblin"));
    EXPECT_EQ(field.At({0, 3, 0}), "slime");
    EXPECT_FALSE(field.Contains({0, 0, 0}));
}

TEST(OrderedMapOrder, CopiesKeepSlotsAndFreeList) {
    auto map = MapOf({1, 2, 3});
    map.Remove(2);
    OrderedMap<int, std::string> copy;
    // Assigns to an existing map, so the free list has to come along with the entries: without it
    // 9 would land after 3 instead of in the slot 2 left. The last check shows the source is not
    // touched by the copy's add.
    copy = map;
    copy.Add(9, "9");
    EXPECT_EQ(KeysOf(copy), (std::vector<int>{1, 9, 3}));
    EXPECT_EQ(KeysOf(map), (std::vector<int>{1, 3}));
}

TEST(OrderedMapOrder, RemovingDuringAWalkVisitsTheRest) {
    auto map = MapOf({1, 2, 3, 4});
    std::vector<int> seen;
    for (const auto& [key, value] : map) {
        seen.push_back(key);
        // Removes an entry the walk has not reached yet, not the current one: 3 must be skipped
        // and 4 still visited.
        if (key == 2) map.Remove(3);
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 4}));
}

TEST(OrderedMapLookup, FindAtAndErrorsNameTheKey) {
    OrderedMap<Int3, int> map;
    map.Add({1, 2, 0}, 7);

    ASSERT_NE(map.Find({1, 2, 0}), nullptr);
    EXPECT_EQ(*map.Find({1, 2, 0}), 7);
    // The same numbers in another order are a different key.
    EXPECT_EQ(map.Find({2, 1, 0}), nullptr);
    map.At({1, 2, 0}) = 8;
    // as_const selects the const overload of At, which must see the value written through the
    // mutable one.
    EXPECT_EQ(std::as_const(map).At({1, 2, 0}), 8);

    try {
        map.At({5, -1, 0});
        FAIL() << "missing key accepted";
    } catch (const KeyNotFoundError& e) {
        EXPECT_THAT(e.what(), HasSubstr("(5, -1, 0)"));
    }
    try {
        map.Add({1, 2, 0}, 9);
        FAIL() << "duplicate key accepted";
    } catch (const DuplicateKeyError& e) {
        EXPECT_THAT(e.what(), HasSubstr("(1, 2, 0)"));
    }
    EXPECT_EQ(map.At({1, 2, 0}), 8) << "a refused add leaves the entry alone";
    EXPECT_EQ(map.Size(), 1u);
}

TEST(OrderedSet, EnumeratesByTheSameRuleAndRefusesDuplicates) {
    OrderedSet<Int3> cells;
    const Int3 a{0, 1, 0}, b{1, 0, 0}, c{0, -1, 0}, d{-1, 0, 0};
    cells.Add(a);
    cells.Add(b);
    cells.Add(c);
    EXPECT_THAT(std::vector<Int3>(cells.begin(), cells.end()), ElementsAre(a, b, c));

    cells.Remove(b);
    // d takes the slot b left, so it is enumerated between a and c.
    cells.Add(d);
    EXPECT_THAT(std::vector<Int3>(cells.begin(), cells.end()), ElementsAre(a, d, c));
    EXPECT_THROW(cells.Add(a), DuplicateKeyError);
    EXPECT_TRUE(cells.Contains(d));
    EXPECT_FALSE(cells.Contains(b));

    cells.Clear();
    EXPECT_TRUE(cells.Empty());
    EXPECT_EQ(cells.begin(), cells.end());
}

} // namespace
