/*
 * Checks the plain game records: the identity numbers creatures receive, the values a fresh record
 * starts with, and the arithmetic and hashing of cell coordinates. The identity counter is shared
 * by the whole process, so its test compares numbers with one it drew itself, not with fixed
 * values.
 */
#include <gtest/gtest.h>

#include <climits>
#include <unordered_set>

#include "gamecore/Types.h"
#include "gamecore/ZDataBCreature.h"
#include "gamecore/ZDataBattle.h"
#include "gamecore/ZDataPersist.h"
#include "gamecore/ZDataTemp.h"
#include "gamecore/ZDataWorldCell.h"
#include "gamecore/ZHelper.h"

namespace {

TEST(ZHelperGUID, CountsUpFromOneMillionAcrossNewGames) {
    const int first = ZHelper::GUID();
    // Other tests in the same process may have drawn numbers already, so only the lower bound is
    // certain for the first one.
    EXPECT_GT(first, 1000000);
    EXPECT_EQ(ZHelper::GUID(), first + 1);

    const ZDataBCreature a;
    const ZDataBCreature b;
    // Constructing a creature draws exactly one number: `first` and the call above used two, so a
    // gets first + 2 and b the one after.
    EXPECT_EQ(a.GUID, first + 2);
    EXPECT_EQ(b.GUID, a.GUID + 1);

    ZDataPersist persist; // a new game replaces the records but not the counter
    persist.Heroes.push_back(std::make_shared<ZDataBCreature>());
    EXPECT_GT(persist.Heroes[0]->GUID, b.GUID);
}

TEST(Records, StartWithTheirDefaults) {
    const ZDataPersist persist;
    EXPECT_EQ(persist.Month, 1);
    EXPECT_EQ(persist.Day, 0);
    EXPECT_EQ(persist.DID, -1);
    EXPECT_EQ(persist.Satiety, 100);
    EXPECT_EQ(persist.Money, 5000);
    EXPECT_FALSE(persist.SaveTime.has_value());
    EXPECT_TRUE(persist.Heroes.empty() && persist.ItemsInBag.empty() && persist.DishList.empty() &&
                persist.ItemsOnCutboard.empty() && persist.DropItems.empty() && persist.WorldMap.Empty());
    EXPECT_EQ(persist.BattleData, nullptr);
    // The outer parentheses are needed because the preprocessor would split the macro's arguments
    // at the comma inside the braces.
    EXPECT_EQ(persist.HeroWorldCell, (Int2{0, 0}));

    const ZDataTemp temp;
    EXPECT_EQ(temp.ListIndex, -1);
    EXPECT_EQ(temp.ActionID, 0);
    EXPECT_EQ(temp.WorldCellSel, (Int2{0, 0}));
    EXPECT_FALSE(temp.IsDay);
    EXPECT_TRUE(temp.ActionCells.Empty());
    EXPECT_FALSE(temp.DFileData.has_value());
    EXPECT_FALSE(temp.DialogueCallBack);

    const ZDataBattle battle;
    EXPECT_EQ(battle.RoundLimit, 8);
    EXPECT_EQ(battle.Round, 0);
    EXPECT_FALSE(battle.IsOver);
    EXPECT_TRUE(battle.MapData.Empty());
    EXPECT_EQ(battle.SelCreature, nullptr);

    const ZDataWorldCell cell;
    EXPECT_EQ(cell.BindScene, 100001);
    EXPECT_EQ(cell.CType, ZEnumWorldCellType::None);

    const ZDataBCreature creature;
    EXPECT_EQ(creature.HP, 0);
    EXPECT_EQ(creature.Cell, (Int3{0, 0, 0}));
}

TEST(Types, CellArithmeticWrapsInsteadOfOverflowing) {
    EXPECT_EQ((Int3{1, 2, 0} + Int3{0, -1, 0}), (Int3{1, 1, 0}));
    EXPECT_EQ((Int2{4, 1} - Int2{1, 3}), (Int2{3, -2}));
    // The "no cell" sentinel sits at INT32_MIN; stepping off it must stay defined.
    EXPECT_EQ((Int2{INT_MIN, INT_MIN} - Int2{1, 0}), (Int2{INT_MAX, INT_MIN}));
    // Plain signed int overflow is undefined in C++, so the operators must wrap explicitly:
    // INT_MAX + 1 becomes INT_MIN, and the other components are unaffected.
    EXPECT_EQ((Int3{INT_MAX, 0, 0} + Int3{1, 0, 0}), (Int3{INT_MIN, 0, 0}));
}

TEST(Types, NeighbouringCellsHashApart) {
    std::unordered_set<std::size_t> hashes;
    for (int x = -10; x < 10; ++x)
        for (int y = -10; y < 10; ++y) hashes.insert(std::hash<Int3>{}({x, y, 0}));
    // x and y both run from -10 to 9, giving 20 * 20 = 400 cells. A set of 400 hashes means no two
    // collided, also across the sign change.
    EXPECT_EQ(hashes.size(), 400u);
}

} // namespace
