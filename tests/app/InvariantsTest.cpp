// The invariant checker over planted faults: each kind of broken state is
// named, a sound state passes, and a leak shows only as growth over cycles.
#include <gmock/gmock.h>

#include <functional>
#include <limits>

#include "app/Invariants.h"

namespace {

using dk::GameSnapshot;
using dk::InvariantChecker;
using testing::HasSubstr;

// A battle in progress, everything in order: two creatures with their nodes.
GameSnapshot SoundBattle() {
    GameSnapshot s;
    s.scenes = {"BattleBase", "100001"};
    s.hasData = true;
    s.money = 5000;
    // A count of 0 in an emptied slot is sound; the planted bag fault has to go down to -1 to be
    // reported.
    s.bag = {{1001, 2}, {0, 0}};
    s.dishes = {{3001, 1}};
    s.heroHP = {30, 0};
    s.inBattle = true;
    // Sound because inBattle is true; the "drops after the battle" row relies on this count being
    // above 0 once it clears that flag.
    s.dropItems = 1;
    // Each record holds its cell twice, as the key it is kept under and as where the creature
    // stands. The two must agree, so the "field key" row moves only one of them.
    s.field = {{{1, 2, 0}, 7, 30, {1, 2, 0}}, {{4, 2, 0}, 9, 12, {4, 2, 0}}};
    s.fieldNodesKnown = true;
    // One node per record, named by the creature's GUID as text. The whole name has to match: "7x"
    // does not count as 7.
    s.creatureNodes = {"7", "9"};
    return s;
}

struct Planted {
    const char* name;
    std::function<void(GameSnapshot&)> plant;
    const char* reported;
};

TEST(InvariantsTest, EachPlantedFaultIsNamed) {
    {
        InvariantChecker checker;
        EXPECT_EQ(checker.Check(SoundBattle()), "");
    }
    // The row past 32 bits widens the maximum to 64 bits before adding 1, so the sum is 2147483648
    // instead of an overflow.
    const Planted faults[] = {
        {"negative block depth", [](GameSnapshot& s) { s.blockDepth = -1; }, "input block depth: -1 is below 0"},
        {"scene loaded twice", [](GameSnapshot& s) { s.scenes.push_back("BattleBase"); }, "\"BattleBase\" is loaded twice"},
        {"money below 0", [](GameSnapshot& s) { s.money = -3; }, "money: -3"},
        {"money past 32 bits", [](GameSnapshot& s) { s.money = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1; }, "money: 2147483648"},
        {"bag count", [](GameSnapshot& s) { s.bag[0].Count = -1; }, "bag: item 1001 has count -1"},
        {"dish count", [](GameSnapshot& s) { s.dishes[0].Count = -2; }, "dish list: item 3001 has count -2"},
        {"hero HP", [](GameSnapshot& s) { s.heroHP[1] = -5; }, "HP: hero 1 has -5"},
        {"creature HP", [](GameSnapshot& s) { s.field[1].hp = -1; }, "HP: creature 9 has -1"},
        {"drops after the battle", [](GameSnapshot& s) { s.inBattle = false; s.fieldNodesKnown = false; }, "drops: 1 drop entries outside a battle"},
        {"field key", [](GameSnapshot& s) { s.field[0].cell = {2, 2, 0}; }, "creature 7 is kept at (1, 2, 0) but stands at (2, 2, 0)"},
        {"node without record", [](GameSnapshot& s) { s.creatureNodes.push_back("11"); }, "creature node \"11\" has no record"},
        {"node named past its GUID", [](GameSnapshot& s) { s.creatureNodes[0] = "7x"; }, "creature node \"7x\" has no record"},
        {"record without node", [](GameSnapshot& s) { s.creatureNodes.pop_back(); }, "creature 9 has no node"},
    };
    for (const auto& f : faults) {
        GameSnapshot s = SoundBattle();
        f.plant(s);
        // A checker remembers earlier calls, such as how long a block has been held, so each row
        // gets a new one along with its own snapshot.
        InvariantChecker checker;
        EXPECT_THAT(checker.Check(s), HasSubstr(f.reported)) << f.name;
    }
}

TEST(InvariantsTest, ABlockMayBeHeldWhileThingsMoveButNotForEverWhileStill) {
    InvariantChecker checker;
    GameSnapshot s = SoundBattle();
    s.blockDepth = 1;
    s.activeTweens = 2; // a creature walking: any length is fine
    for (double t = 0; t < 30; t += 1) {
        s.time = t;
        ASSERT_EQ(checker.Check(s), "") << t;
    }
    s.activeTweens = 0;
    // The still time counts from 30, not from the 30 s spent moving. With a limit of 10 s, t = 40
    // still passes, and the step to 41 below is reported as 11 s.
    for (double t = 30; t <= 30 + InvariantChecker::kMaxIdleBlockSeconds; t += 1) {
        s.time = t;
        ASSERT_EQ(checker.Check(s), "") << t;
    }
    s.time += 1;
    EXPECT_THAT(checker.Check(s), HasSubstr("input block depth: 1 held for 11 s while nothing moves"));
    // A creature node left over while a block is held is only mid-action.
    InvariantChecker fresh;
    // The block depth is still 1, which is why the extra node passes here although the table above
    // reports it.
    s.time = 0;
    s.creatureNodes.push_back("11");
    EXPECT_EQ(fresh.Check(s), "");
}

TEST(InvariantsTest, CountsThatGrowEveryCycleAreALeakAndUpsAndDownsAreNot) {
    // Feeds one pair of counts per cycle and returns the first report, or "" if there is none.
    // Both lists need the same length, as the index is bounded by the first alone.
    auto run = [](std::vector<std::size_t> nodes, std::vector<std::size_t> tweens) {
        InvariantChecker checker;
        std::string last;
        for (std::size_t i = 0; i < nodes.size() && last.empty(); ++i) {
            GameSnapshot s;
            s.liveNodes = nodes[i];
            s.activeTweens = tweens[i];
            last = checker.EndCycle(s);
        }
        return last;
    };
    // Nodes end above where they began, 911 against 900, but each rise is followed by a dip, so no
    // run of growth builds up.
    EXPECT_EQ(run({900, 910, 905, 912, 908, 915, 909, 911}, {3, 4, 3, 5, 4, 3, 4, 3}), "");
    // Six readings make five rises, the run that is reported; the steady tween count adds nothing.
    EXPECT_THAT(run({900, 901, 902, 903, 904, 905}, {3, 3, 3, 3, 3, 3}),
                HasSubstr("live nodes: grew every cycle for 5 cycles (900, 901, 902, 903, 904, 905)"));
    EXPECT_THAT(run({900, 900, 900, 900, 900, 900}, {1, 2, 3, 4, 5, 6}), HasSubstr("tweens: grew every cycle"));
}

} // namespace
