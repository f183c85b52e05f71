// The world map between battles: the walk that draws it, what choosing a cell
// means for a move, and the move itself.
#include <gmock/gmock.h>

#include "battle/BattleSetUp.h"
#include "battle/WorldMap.h"
#include "support/ConfigFixtures.h"

namespace {

using testing::ElementsAre;

// Returns a fresh adventure by value, so a test can change its copy freely. The tests below count
// on its starting state: the party on (4, 1) and 100 satiety.
ZDataPersist Adventure() {
    ZDataPersist p;
    NewAdventure(p, dktest::ShippedTables());
    return p;
}

// ElementsAre fixes both order and number, so a cell drawn twice fails as surely as a missing one.
TEST(WorldMap, TheWalkDrawsEveryReachableCellOnce) {
    EXPECT_THAT(WorldMapWalk(Adventure().WorldMap), ElementsAre(Int2{4, 1}, Int2{4, 2}, Int2{3, 3}, Int2{5, 3}, Int2{4, 4}));
}

// None of the three cells is a bonfire. (0, 0) is added second, so it is chosen for its position
// and not for being first in the map.
TEST(WorldMap, AWalkWithoutBonfireStartsAtTheOriginOrDrawsNothing) {
    WorldCellMap map;
    map.Add({1, 1}, ZDataWorldCell{{1, 1}, ZEnumWorldCellType::Enemy, {}, 100001});
    map.Add({0, 0}, ZDataWorldCell{{0, 0}, ZEnumWorldCellType::Enemy, {{1, 1}, {9, 9}}, 100001});
    map.Add({7, 7}, ZDataWorldCell{{7, 7}, ZEnumWorldCellType::Enemy, {}, 100001}); // unreachable
    EXPECT_THAT(WorldMapWalk(map), ElementsAre(Int2{0, 0}, Int2{1, 1})); // (9, 9) is no cell
    // Two cells remain, but without a bonfire or an origin the walk has nowhere to start and comes
    // back empty.
    map.Remove({0, 0});
    EXPECT_TRUE(WorldMapWalk(map).empty());
}

// The rows also pin the order of the checks. A move costs 10, so 10 satiety passes and 9 is
// Hungry, even for a cell that is too far as well. The party's own cell gives Here at 0 satiety,
// so that check comes before hunger.
TEST(WorldMap, ChoosingACellJudgesTheMoveAndOnlyAReachableOneMayBeEntered) {
    struct Case {
        const char* why;
        Int2 party, cell;
        std::int32_t satiety;
        WorldCellVerdict verdict;
    };
    const Case cases[] = {
        {"linked from the bonfire", {4, 1}, {4, 2}, 100, WorldCellVerdict::Reachable},
        {"exactly the cost is enough", {4, 1}, {4, 2}, 10, WorldCellVerdict::Reachable},
        {"one short of the cost", {4, 1}, {4, 2}, 9, WorldCellVerdict::Hungry},
        {"hunger is told before distance", {4, 1}, {4, 4}, 9, WorldCellVerdict::Hungry},
        {"two connections away", {4, 1}, {3, 3}, 100, WorldCellVerdict::TooFar},
        {"connections are one way", {4, 2}, {4, 1}, 100, WorldCellVerdict::TooFar},
        {"the party's own cell", {4, 1}, {4, 1}, 0, WorldCellVerdict::Here},
        {"no cell of the map", {4, 1}, {9, 9}, 100, WorldCellVerdict::OffMap},
        {"the party stands off the map", {8, 8}, {4, 2}, 100, WorldCellVerdict::PartyLost},
    };
    for (const Case& c : cases) {
        ZDataPersist p = Adventure();
        p.HeroWorldCell = c.party;
        p.Satiety = c.satiety;
        EXPECT_EQ(JudgeWorldCell(p, c.cell), c.verdict) << c.why;
        // CanEnterWorldCell has to agree with the verdict in each row, so the two cannot drift
        // apart unnoticed.
        EXPECT_EQ(CanEnterWorldCell(p, c.cell), c.verdict == WorldCellVerdict::Reachable) << c.why;
    }
}

TEST(WorldMap, AMoveRemembersWhereThePartyCameFromAndCostsTen) {
    ZDataPersist p = Adventure();
    // The old cell gets a value the move must overwrite; otherwise the check for (4, 1) could not
    // tell a fresh write from a leftover.
    p.HeroWorldCellOld = {0, 0};
    MoveParty(p, {4, 2});
    EXPECT_EQ(p.HeroWorldCell, (Int2{4, 2}));
    EXPECT_EQ(p.HeroWorldCellOld, (Int2{4, 1}));
    // Moving and paying are separate calls, and a full move needs both. Satiety is read after the
    // two of them, so 90 also shows that the cost was taken once.
    PayWorldMove(p);
    EXPECT_EQ(p.Satiety, 90);
}

} // namespace
