// The battle's rules as plain functions: range flood, hero distances and the
// enemy's destination, round starts, skill effects, battle end, drops and the
// new adventure.
#include <gmock/gmock.h>

#include <limits>

#include "battle/BattleAI.h"
#include "battle/BattleRange.h"
#include "battle/BattleRounds.h"
#include "battle/BattleSetUp.h"
#include "battle/Drops.h"
#include "battle/SkillEffects.h"
#include "engine/Errors.h"
#include "support/ConfigFixtures.h"
#include "RuleFixtures.h"

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

using dktest::OpenMap;
using dktest::Put;

// Covers x and y from 0 to 8; a cell with a 9 in it is already outside.
const GridBounds kNine{0, 0, 9, 9};

// Keeps the set's own iteration order, because the order in which cells are found is part of what
// the tests check.
std::vector<Int3> Cells(const CellSet& set) { return {set.begin(), set.end()}; }

// A 9x9 open map around (4, 4), minus the given holes.

const Int3 C{4, 4, 0};
// Offsets count from the middle of the map, so values from -4 to 4 stay on its 9 x 9 cells.
Int3 At(int dx, int dy) { return {C.x + dx, C.y + dy, 0}; }

TEST(BattleRange, FloodOrders) {
    struct Case {
        const char* name;
        std::int32_t range;
        bool canSelf;
        // Compared in order, not as a set: the enemy's choice between equally near cells and the
        // order of the markers both depend on it.
        std::vector<Int3> expected;
    };
    // The flood goes step by step and asks each cell's neighbours up, right, down, left. At range
    // 2 the cell above the start adds (0, 2), (1, 1), the start itself and (-1, 1), then the right
    // one adds (2, 0) and (1, -1). The start can enter only by being reached back, which takes two
    // steps.
    const std::vector<Case> cases = {
        {"range 1: up, right, down, left", 1, false, {At(0, 1), At(1, 0), At(0, -1), At(-1, 0)}},
        {"a negative range acts as 1", -3, false, {At(0, 1), At(1, 0), At(0, -1), At(-1, 0)}},
        {"range 1 never holds the start", 1, true, {At(0, 1), At(1, 0), At(0, -1), At(-1, 0)}},
        {"range 2 with canSelf: the start is reached back from above",
         2,
         true,
         {At(0, 1), At(1, 0), At(0, -1), At(-1, 0), At(0, 2), At(1, 1), C, At(-1, 1), At(2, 0), At(1, -1), At(0, -2),
          At(-1, -1), At(-2, 0)}},
        {"range 0 is empty", 0, true, {}},
    };
    for (const Case& c : cases) {
        CellSet out;
        // A leftover cell far off the map; it would show up in the comparison if FloodRange added
        // to the old content.
        out.Add({99, 99, 0}); // cleared first
        FloodRange(out, {C, c.range, c.canSelf}, OpenMap(), {});
        EXPECT_THAT(Cells(out), ElementsAreArray(c.expected)) << c.name;
    }
}

// The fourth field of the range names the camp that blocks. Here it is the enemies, as for a
// walking hero, while the other hero on the left can be passed.
TEST(BattleRange, BlockingCampIsNeitherEnteredNorCrossedOthersAre) {
    CreatureMap field;
    Put(field, At(1, 0), Camp::Enemy);  // enemy to the right
    Put(field, At(-1, 0), Camp::Hero); // another hero to the left
    CellSet out;
    FloodRange(out, {C, 2, false, Camp::Enemy}, OpenMap(), field);
    const auto cells = Cells(out);
    EXPECT_FALSE(out.Contains(At(1, 0)));
    EXPECT_TRUE(out.Contains(At(-1, 0)));  // in range (yellow) ...
    EXPECT_TRUE(out.Contains(At(-2, 0)));  // ... and crossable
    EXPECT_FALSE(out.Contains(At(2, 0)));  // behind the enemy, three steps round it
    EXPECT_TRUE(out.Contains(At(1, 1)));   // round it
    // An open range of 2 without its start has 12 cells. The enemy's own cell and the one behind
    // it are lost, which leaves 10.
    EXPECT_EQ(cells.size(), 10u);
}

TEST(BattleRange, CellsWithoutTileAreNeverInRange) {
    CreatureMap field;
    Put(field, At(0, 1), Camp::Enemy); // a creature standing on a hole changes nothing
    CellSet out;
    // All four neighbours are holes, so the flood cannot leave the start. The enemy on one of them
    // shows that a creature does not make up for a missing tile.
    FloodRange(out, {C, 1}, OpenMap({At(0, 1), At(1, 0), At(0, -1), At(-1, 0)}), field);
    EXPECT_TRUE(out.Empty());
}

TEST(BattleAI, AdjacentHeroIsFoundInUpRightDownLeftOrder) {
    CreatureMap field;
    // The left hero is entered first, yet the right one is expected: the fixed order of directions
    // decides, not the order on the field.
    Put(field, At(-1, 0), Camp::Hero);
    auto right = Put(field, At(1, 0), Camp::Hero);
    Put(field, At(0, 1), Camp::Enemy); // an ally above is no target
    EXPECT_EQ(AdjacentHero(C, field), right);
    // With nobody next to the cell the result is null, which tells the caller there is nothing to
    // strike from here.
    EXPECT_EQ(AdjacentHero(At(3, 3), field), nullptr);
}

TEST(BattleAI, DistancesRunThroughEnemiesNeverThroughHeroes) {
    CreatureMap field;
    Put(field, {0, 0, 0}, Camp::Hero);
    Put(field, {1, 0, 0}, Camp::Enemy);
    Put(field, {0, 1, 0}, Camp::Hero);
    Put(field, {9, 0, 0}, Camp::Hero); // outside the bounds: no source
    // All heroes inside the bounds are sources at distance 0, and each cell gets its steps to the
    // nearest. So (1, 1) is 1, measured from the hero at (0, 1) and not from the one at (0, 0).
    const DistanceMap d = HeroDistances(field, OpenMap({{3, 0, 0}}), kNine);
    EXPECT_EQ(d.Find({0, 0, 0}), 0);
    EXPECT_EQ(d.Find({0, 1, 0}), 0);
    EXPECT_EQ(d.Find({1, 0, 0}), 1);
    EXPECT_EQ(d.Find({2, 0, 0}), 2);
    EXPECT_EQ(d.Find({1, 1, 0}), 1);
    // The shortest way starts at (0, 1) and runs along y = 1 to (4, 1), four steps, then down to
    // (4, 0), the fifth.
    EXPECT_EQ(d.Find({4, 0, 0}), 5); // round the hole at (3, 0)
    // A hole, a cell outside the bounds and a cell on another z all give no value, which is
    // different from a distance of 0.
    EXPECT_EQ(d.Find({3, 0, 0}), std::nullopt);
    EXPECT_EQ(d.Find({-1, 0, 0}), std::nullopt);
    EXPECT_EQ(d.Find({0, 0, 1}), std::nullopt);
    // From (0, 1) it is 7 + 6 = 13 steps. Had the hero at (9, 0) been a source, the result would
    // be 2 + 7 = 9.
    EXPECT_EQ(d.Find({7, 7, 0}), 13);
    // Without a source or without an area the map is simply empty; neither case is an error.
    EXPECT_TRUE(HeroDistances({}, OpenMap(), kNine).Empty());
    EXPECT_TRUE(HeroDistances(field, OpenMap(), GridBounds{}).Empty());
}

TEST(BattleAI, DestinationIsTheFirstNearestFreeRangeCell) {
    CreatureMap field;
    Put(field, {0, 4, 0}, Camp::Hero); // a hero at the left edge
    Put(field, {2, 4, 0}, Camp::Enemy); // an enemy in the way, standing in the range
    // The hero at (0, 4) is two steps from (2, 4), three from (2, 5) and (2, 3), and four from (4,
    // 4).
    const DistanceMap d = HeroDistances(field, OpenMap(), kNine);
    CellSet range;
    // The order of adding matters, since it settles the tie between the two cells at three steps.
    for (Int3 c : {Int3{2, 4, 0}, Int3{2, 5, 0}, Int3{2, 3, 0}, Int3{4, 4, 0}}) range.Add(c);
    // (2,4) is taken; (2,5) and (2,3) tie at 3 steps: the one listed first wins.
    EXPECT_EQ(ChooseDestination(range, field, d), (Int3{2, 5, 0}));

    // A cell no hero can be reached from is no candidate.
    CellSet cut;
    cut.Add({7, 7, 0});
    // Holes on all four sides of (7, 7) keep the distances from reaching it, so the only cell on
    // offer has no value.
    const DistanceMap walledIn =
        HeroDistances(field, OpenMap({{6, 7, 0}, {8, 7, 0}, {7, 6, 0}, {7, 8, 0}}), kNine);
    EXPECT_EQ(ChooseDestination(cut, field, walledIn), std::nullopt);
    // No hero on the field: no move.
    EXPECT_EQ(ChooseDestination(range, field, {}), std::nullopt);
}

TEST(BattleRounds, EveryCreatureButTheHeroesActsInTheEnemiesRoundInFieldOrder) {
    CreatureMap field;
    const ZCreatureRef first = Put(field, At(1, 0), Camp::Enemy);
    Put(field, At(0, 0), Camp::Hero);
    const ZCreatureRef second = Put(field, At(-1, 0), Camp::Enemy);
    // The hero stands between the two enemies in the field, so the filter must drop it without
    // disturbing their order.
    EXPECT_THAT(EnemyRoundActors(field), ElementsAre(first, second)) << "the heroes wait; the enemies go in the order they were placed";
}

TEST(BattleRounds, OvertimeCostsSatietyAndSPRefillsToTheCap) {
    ZDataBattle battle;
    battle.RoundLimit = 14;
    // The round stands at the limit, so the first start makes it 15 and is already overtime.
    battle.Round = 14;
    auto low = Put(battle.MapData, {0, 0, 0}, Camp::Hero);
    auto high = Put(battle.MapData, {1, 0, 0}, Camp::Enemy);
    auto broke = Put(battle.MapData, {2, 0, 0}, Camp::Enemy);
    low->SP = 1;
    high->SP = 4;
    // Enemies can be in debt, because paying for a skill may take SP below 0. The refill adds 3 to
    // the debt: -2 becomes 1, not 3.
    broke->SP = -2;
    low->IsMoved = true;
    battle.SelCreature = low;
    std::int32_t satiety = 12;

    std::vector<std::int32_t> satieties;
    for (int i = 0; i < 4; ++i) {
        StartRound(battle, satiety);
        satieties.push_back(satiety);
        // Checked after the first start alone, as later refills would bring all three to the cap
        // of 5 and hide the differences. The first gives 1 + 3 = 4, 4 + 3 = 7 capped to 5, and -2
        // + 3 = 1.
        if (i == 0) {
            EXPECT_EQ(low->SP, 4);
            EXPECT_EQ(high->SP, 5);
            EXPECT_EQ(broke->SP, 1);
            EXPECT_FALSE(low->IsMoved);
            EXPECT_EQ(battle.SelCreature, nullptr);
        }
    }
    // Each overtime round costs 5: 12, 7, 2, and then 0 instead of -3, where it stays.
    EXPECT_THAT(satieties, ElementsAre(7, 2, 0, 0));
    EXPECT_EQ(battle.Round, 18);
    EXPECT_EQ(low->SP, 5);

    // A fresh battle is far from its limit, so the start costs no satiety, and its first round
    // belongs to the heroes.
    ZDataBattle early;
    early.RoundLimit = 14;
    std::int32_t full = 12;
    StartRound(early, full);
    EXPECT_EQ(full, 12);
    EXPECT_TRUE(IsHeroRound(early.Round));
}

// Sets just the ID and the effects; a test that needs a cost fills in SPCost itself.
cfg::Skill SkillWith(std::vector<std::string> effects) {
    cfg::Skill s;
    s.ID = 300099;
    s.Effect = std::move(effects);
    return s;
}

TEST(SkillEffects, HPEntriesInOrderOthersIgnoredMalformedRaises) {
    // An entry of another kind such as "SP+3" is skipped and leaves no gap in the result.
    EXPECT_THAT(SkillHPChanges(SkillWith({"HP-12", "SP+3", "HP-5"})), ElementsAre(-12, -5));
    EXPECT_THAT(SkillHPChanges(SkillWith({"HP+7"})), ElementsAre(7));
    // Once an entry names HP its amount has to be a number; a broken one raises instead of being
    // passed over like a foreign entry.
    EXPECT_THROW(SkillHPChanges(SkillWith({"HP-ten"})), eng::EngineError);
}

TEST(SkillEffects, TheCasterPaysThenTheTargetTakesEveryHitAndFalls) {
    ZDataBCreature caster, target;
    caster.SP = 1;
    target.HP = 10;
    cfg::Skill twoHits = SkillWith({"HP-12", "SP+3", "HP-5"});
    twoHits.SPCost = 2;
    // PaySkill subtracts without asking whether the caster can afford it, 1 - 2 = -1. Whoever must
    // not go into debt has to be checked before the call.
    PaySkill(caster, twoHits);
    EXPECT_EQ(caster.SP, -1) << "an enemy may pay below 0";
    // The result holds the amounts as written in the skill, not the HP really lost: the target
    // goes from 10 to -2 to -7 and is then set to 0.
    EXPECT_THAT(ApplySkillHit(target, twoHits), ElementsAre(-12, -5));
    EXPECT_EQ(target.HP, 0) << "-7 settles at 0";

    target.HP = 3; // an enemy with HPMax 8 healed past it
    EXPECT_THAT(ApplySkillHit(target, SkillWith({"HP+7"})), ElementsAre(7));
    EXPECT_EQ(target.HP, 10);
    // Reports whether the creature is down; at 10 HP it is not, so nothing is settled.
    EXPECT_FALSE(SettleFall(target));
    target.HP = 1;
    ApplySkillHit(target, SkillWith({"HP-6", "HP+5"}));
    EXPECT_EQ(target.HP, 0) << "the fall is settled after every entry: -5 + 5 is still down";

    constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
    constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
    EXPECT_EQ(AddSaturated(kMax - 1, 30), kMax);
    EXPECT_EQ(AddSaturated(kMin + 1, -30), kMin);
    // The cost is widened to 64 bits before it is negated, because the negative of INT32_MIN does
    // not fit in 32 bits. The sum is then cut to the largest 32-bit value.
    EXPECT_EQ(AddSaturated(1, -std::int64_t{kMin}), kMax); // an SP cost of INT32_MIN
}

// Just the x coordinates count. With equal x there is no answer, and the caller has no side to
// turn the sprite to.
TEST(SkillEffects, CasterFacesItsTarget) {
    EXPECT_EQ(FacingMirror({1, 3, 0}, {4, 0, 0}), false); // target to the right: unmirrored
    EXPECT_EQ(FacingMirror({4, 3, 0}, {1, 9, 0}), true);  // to the left: mirrored
    EXPECT_EQ(FacingMirror({2, 3, 0}, {2, 5, 0}), std::nullopt);
}

TEST(SkillEffects, VictoryLooksAtTheFieldDefeatAtTheWholeParty) {
    CreatureMap field;
    auto placed = std::make_shared<ZDataBCreature>();
    placed->HP = 0;
    auto unplaced = std::make_shared<ZDataBCreature>();
    unplaced->HP = 5; // not on this battle's field
    const std::vector<ZCreatureRef> party{placed, unplaced};
    Put(field, {3, 3, 0}, Camp::Enemy);
    // The member who is not on the field still has 5 HP, so the party is not beaten, although
    // nobody of it could act here.
    EXPECT_FALSE(IsBattleOver(field, party));
    unplaced->HP = 0;
    EXPECT_TRUE(IsBattleOver(field, party));
    // The last enemy gone: over, even with heroes down.
    CreatureMap empty;
    unplaced->HP = 5;
    EXPECT_TRUE(IsBattleOver(empty, party));
}

// The range holds the lowest and the highest number of drops; a chance entry is an item ID
// followed by its chance.
cfg::Enemy EnemyWith(std::vector<std::int32_t> range, std::vector<std::vector<std::int32_t>> chances) {
    cfg::Enemy e;
    e.ID = 400099;
    e.DropNumRange = std::move(range);
    e.DropChance = std::move(chances);
    return e;
}

// Hands out scripted draws and records what was asked.
struct ScriptedRandom {
    std::vector<int> values;
    std::vector<std::pair<int, int>> asked;
    std::size_t next = 0;
    RandomRange Fn() {
        // The function keeps a pointer to this object, so the object has to stay in place for as
        // long as draws are made.
        return [this](int min, int max) {
            asked.emplace_back(min, max);
            // Raises when the script has run out, so one draw too many fails the test instead of
            // passing unseen.
            return values.at(next++);
        };
    }
};

TEST(Drops, CountIsInclusiveAndDrawsWalkTheRunningSum) {
    struct Case {
        const char* name;
        cfg::Enemy enemy;
        std::vector<int> draws; // count first, then one r per draw
        std::vector<std::int32_t> expected;
    };
    // An entry is taken when the draw is at most the sum of the chances up to it. With 30 and 20
    // the sums are 30 and 50: 30 takes the first, 31 and 50 the second, and 51 is above both.
    const std::vector<Case> cases = {
        {"[0, 0] drops nothing", EnemyWith({0, 0}, {{500001, 100}}), {0}, {}},
        {"[2, 2] with chance 100 drops twice", EnemyWith({2, 2}, {{500001, 100}}), {2, 99, 0}, {500001, 500001}},
        {"30/20: 30 is the first, 31 and 50 the second, 51 nothing",
         EnemyWith({4, 4}, {{1, 30}, {2, 20}}),
         {4, 30, 31, 50, 51},
         {1, 2, 2}},
        {"a draw of 0 takes the first entry even at chance 0", EnemyWith({1, 1}, {{7, 0}, {8, 50}}), {1, 0}, {7}},
    };
    for (const Case& c : cases) {
        ScriptedRandom random;
        random.values = c.draws;
        EXPECT_THAT(RollDrops(c.enemy, random.Fn()), ElementsAreArray(c.expected)) << c.name;
        ASSERT_FALSE(random.asked.empty());
        // The upper end of a draw is exclusive, so one is added to make the highest count
        // possible: [2, 2] is asked for as (2, 3).
        EXPECT_EQ(random.asked[0], std::make_pair(c.enemy.DropNumRange[0], c.enemy.DropNumRange[1] + 1)) << c.name;
        // The draws run from 0 to 99, which is why a chance of 100 always hits.
        for (std::size_t i = 1; i < random.asked.size(); ++i) EXPECT_EQ(random.asked[i], std::make_pair(0, 100));
    }
}

TEST(Drops, TallyKeepsOneEntryPerItemInOrderOfFirstDrop) {
    std::vector<ItemStack> tally{{500003, 1}};
    // The first ID opens a second entry, the next raises the entry that was already there, and the
    // last raises the new one to 2.
    for (std::int32_t id : {500001, 500003, 500001}) TallyDrop(tally, id);
    EXPECT_THAT(tally, ElementsAre(ItemStack{500003, 2}, ItemStack{500001, 2}));
}

TEST(Drops, OnlyAFallenStrangerToThePartyDrops) {
    const cfg::Tables tables = dktest::ShippedTables();
    auto hero = std::make_shared<ZDataBCreature>();
    // Both records carry the same ID, so the party member can be told apart only by being the same
    // record as in the party list.
    hero->ID = 400001; // a party member's record, whatever row its ID names
    auto slime = std::make_shared<ZDataBCreature>();
    slime->ID = 400001;
    const std::vector<ZCreatureRef> party{hero};
    ScriptedRandom random;
    random.values = {1, 0};
    EXPECT_TRUE(DropsOfFallen(*hero, party, tables, random.Fn()).empty());
    EXPECT_TRUE(random.asked.empty()) << "no draw for a party member";
    // The script was left untouched by the hero, so its first value is still the count of 1 and
    // the second the draw of 0.
    EXPECT_EQ(DropsOfFallen(*slime, party, tables, random.Fn()).size(), 1u);
}

TEST(Drops, DropsMergeIntoTheBagWithoutEmptyStacks) {
    std::vector<ItemStack> bag{{7, 4}, {5, 0}};
    std::vector<ItemStack> drops{{3, 2}, {7, 1}};
    MergeDropsIntoBag(bag, drops);
    // Item 7 grows from 4 to 5, the stack of 0 disappears and item 3 is appended after the known
    // ones. The drop list is emptied, so merging again cannot add it twice.
    EXPECT_THAT(bag, ElementsAre(ItemStack{7, 5}, ItemStack{3, 2}));
    EXPECT_TRUE(drops.empty());

    std::vector<ItemStack> full{{7, 2147483600}};
    std::vector<ItemStack> more{{7, 100}};
    MergeDropsIntoBag(full, more);
    EXPECT_THAT(full, ElementsAre(ItemStack{7, 2147483647})); // saturates
}

TEST(BattleAI, ACreatureStrikesWithTheFirstSkillOfItsRow) {
    const cfg::Tables tables = dktest::ShippedTables();
    // The second row fails if the choice were made by the lowest ID: the order written in the row
    // counts.
    const struct {
        std::int32_t id;
        std::int32_t skill;
        const char* why;
    } cases[] = {
        {400001, 310001, "an enemy, from the enemy table"},
        {100004, 300008, "a hero's row is used for a hero: its first skill, not its lowest ID"},
    };
    for (const auto& c : cases) {
        ZDataBCreature attacker;
        attacker.ID = c.id;
        EXPECT_EQ(AttackSkill(attacker, tables), c.skill) << c.why;
    }
    ZDataBCreature stranger;
    stranger.ID = 123;
    EXPECT_THROW(AttackSkill(stranger, tables), cfg::ConfigLookupError) << "in neither table";
}

TEST(BattleSetUp, SpawnPointsGetANewEnemyOfTheirRowOrThePartyInOrder) {
    const cfg::Tables tables = dktest::ShippedTables();
    ZDataPersist persist;
    NewAdventure(persist, tables);
    const std::vector<ZCreatureRef> party(persist.Heroes.begin(), persist.Heroes.begin() + 2);
    // A 0 marks a hero point, another number the enemy's row. Three hero points meet a party of
    // two, so the last one has nobody.
    const auto placed = PlaceSpawns({0, 400002, 0, 400002, 0}, party, tables);
    ASSERT_EQ(placed.size(), 5u);
    const struct {
        std::size_t point;
        ZCreatureRef hero; // null: an enemy
        const char* templ;
        const char* why;
    } cases[] = {
        {0, party[0], "Prefab/Hero/Knight", "the first hero point takes the first member"},
        {1, nullptr, "Prefab/Enemy/Goblin", "an enemy point makes an enemy of its row"},
        {2, party[1], "Prefab/Hero/Archer", "hero points count on past enemy points"},
        {3, nullptr, "Prefab/Enemy/Goblin", "the same row twice is two enemies"},
    };
    for (const auto& c : cases) {
        // A point can be empty, so it is checked before it is dereferenced.
        ASSERT_TRUE(placed[c.point]) << c.why;
        EXPECT_EQ(placed[c.point]->Template, c.templ) << c.why;
        if (c.hero) {
            EXPECT_EQ(placed[c.point]->Creature, c.hero) << c.why << ": the party's own record, not a copy";
        } else {
            const ZDataBCreature& enemy = *placed[c.point]->Creature;
            EXPECT_EQ(enemy.ID, 400002) << c.why;
            EXPECT_EQ(enemy.Camp, Camp::Enemy) << c.why;
            EXPECT_EQ(enemy.HP, tables.TbEnemy()[400002].HPMax) << c.why << ": at full HP";
        }
    }
    // Enemies of one row must not share a record, or damage to one would show on the other.
    EXPECT_NE(placed[1]->Creature, placed[3]->Creature);
    EXPECT_FALSE(placed[4]) << "the party has run out: the point stays empty";
    EXPECT_THROW(PlaceSpawns({0, 999999}, party, tables), cfg::ConfigLookupError) << "an enemy the table lacks";
}

TEST(BattleSetUp, NewAdventureFillsPartyAndWorldMapAndKeepsTheKitchen) {
    const cfg::Tables tables = dktest::ShippedTables();
    ZDataPersist persist;
    // Old values are put in first, so the checks can tell what the new adventure overwrites,
    // satiety and party, from what it leaves alone, money and bag.
    persist.Satiety = 3;
    persist.Money = 77;
    persist.ItemsInBag = {{500001, 2}};
    persist.Heroes.push_back(std::make_shared<ZDataBCreature>());
    NewAdventure(persist, tables);

    ASSERT_EQ(persist.Heroes.size(), 4u);
    const std::int32_t ids[] = {100001, 100002, 100003, 100004};
    for (std::size_t i = 0; i < 4; ++i) {
        const auto& h = *persist.Heroes[i];
        EXPECT_EQ(h.ID, ids[i]);
        EXPECT_EQ(h.HP, tables.TbHero()[ids[i]].HPMax);
        EXPECT_EQ(h.SP, 5);
        EXPECT_EQ(h.Camp, Camp::Hero);
        // The GUIDs follow one another, so no two members share one; the battle finds a creature's
        // node by that number.
        if (i > 0) {
            EXPECT_EQ(h.GUID, persist.Heroes[i - 1]->GUID + 1);
        }
    }
    EXPECT_EQ(persist.Satiety, 100);
    EXPECT_EQ(persist.HeroWorldCell, (Int2{4, 1}));
    // Collected in the order of the world map, starting with the cell where the party stands.
    std::vector<std::pair<Int2, std::int32_t>> cells;
    for (auto& [cell, w] : persist.WorldMap) cells.emplace_back(cell, w.BindScene);
    EXPECT_THAT(cells, ElementsAre(std::make_pair(Int2{4, 1}, 100001), std::make_pair(Int2{4, 2}, 100001),
                                   std::make_pair(Int2{3, 3}, 100002), std::make_pair(Int2{5, 3}, 100003),
                                   std::make_pair(Int2{4, 4}, 100004)));
    EXPECT_EQ(persist.WorldMap.At({5, 3}).CType, ZEnumWorldCellType::EnemyElite);
    // The path forks after the second cell, and the last cell, (4, 4), leads nowhere further.
    EXPECT_THAT(persist.WorldMap.At({4, 2}).Connected, ElementsAre(Int2{3, 3}, Int2{5, 3}));
    EXPECT_TRUE(persist.WorldMap.At({4, 4}).Connected.empty());
    EXPECT_EQ(persist.Money, 77);
    EXPECT_THAT(persist.ItemsInBag, ElementsAre(ItemStack{500001, 2}));
}

} // namespace
