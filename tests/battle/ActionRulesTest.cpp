// The rules a hero's action obeys and the information the map shows: paying
// for skills and items, the bag, whom the player commands, undoing a move,
// the loss with nobody on the field, target previews, threat areas, speed.
#include <gmock/gmock.h>

#include <limits>

#include "battle/ActionRules.h"
#include "battle/BattleEnd.h"
#include "battle/BattleSpeed.h"
#include "battle/TargetInfo.h"
#include "engine/Errors.h"
#include "RuleFixtures.h"

namespace {

using ::testing::ElementsAre;

using dktest::OpenMap;
using dktest::Put;

// Only the ID, the SP cost and the effects are filled in and every other field keeps its default,
// so a test built on this row may rely on nothing else. Without effects the row serves the tests
// that ask about payment alone.
cfg::Skill SkillOf(std::int32_t spCost, std::vector<std::string> effects = {}) {
    cfg::Skill s;
    s.ID = 300099;
    s.SPCost = spCost;
    s.Effect = std::move(effects);
    return s;
}


// Copies the set in its own iteration order, so an ElementsAre on the result checks the order of
// the cells as well as which cells are there.
std::vector<Int3> Cells(const CellSet& set) { return {set.begin(), set.end()}; }

TEST(ActionRules, PayingNeedsSatietyAboveZeroAndTheSPCost) {
    struct Case {
        std::int32_t sp, satiety, cost;
        bool pays;
    };
    // Both conditions must hold: satiety above 0 and SP not below the cost. A free skill is still
    // refused at satiety 0, and also at -1 SP, because -1 is less than 0; with 0 SP and satiety 1
    // it can be paid.
    for (const Case& c : {Case{2, 50, 2, true}, Case{1, 50, 2, false}, Case{5, 0, 0, false}, Case{0, 1, 0, true},
                          Case{-1, 50, 0, false}, Case{5, -3, 1, false}})
        EXPECT_EQ(CanPay(c.sp, c.satiety, SkillOf(c.cost)), c.pays) << c.sp << " SP, satiety " << c.satiety << ", cost " << c.cost;
    EXPECT_STREQ(WhyHeroIsStuck(30), "");
    EXPECT_STREQ(WhyHeroIsStuck(0), "饱腹度为0，无法移动或使用技能");
}

TEST(ActionRules, ARefusedPressSaysWhy) {
    const cfg::Skill costsThree = SkillOf(3);
    struct Case {
        std::int32_t sp, satiety;
        const cfg::Skill* row;
        const char* why;
    };
    // The order of the checks decides which reason the player reads: satiety first, then the skill
    // row, then SP. The second case has both a null row and satiety 0 and gets the satiety text;
    // only with satiety left does the null row get its own.
    const Case cases[] = {
        {5, 0, &costsThree, "饱腹度为0，无法移动或使用技能"}, // before everything else
        {5, 0, nullptr, "饱腹度为0，无法移动或使用技能"},
        {5, 40, nullptr, "这件物品不能在战斗中使用"},
        {1, 40, &costsThree, "技能点不足：需要3点，现在只有1点"},
        {-2, 40, &costsThree, "技能点不足：需要3点，现在只有0点"}, // SP below 0 reads as none
        {3, 40, &costsThree, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ArmRefusal(c.sp, c.satiety, c.row), c.why) << c.sp << " SP, satiety " << c.satiety;
}

TEST(ActionRules, OnlyAHeroAtZeroSatietyInItsOwnRoundIsStuck) {
    const struct {
        Camp camp;
        std::int32_t round, satiety;
        bool stuck;
        const char* why;
    } cases[] = {
        {Camp::Hero, 1, 0, true, "no satiety left in the heroes' round"},
        {Camp::Hero, 3, -2, true, "below zero counts as none"},
        {Camp::Hero, 1, 1, false, "one point is enough"},
        {Camp::Hero, 2, 0, false, "in the enemies' round nobody is told"},
        {Camp::Enemy, 1, 0, false, "an enemy is never the hero who is stuck"},
    };
    for (const auto& c : cases) {
        // Only the camp is set, so the answer has to come from camp, round and satiety. Odd rounds
        // belong to the heroes, even ones to the enemies.
        ZDataBCreature selected;
        selected.Camp = c.camp;
        EXPECT_EQ(IsHeroStuck(selected, c.round, c.satiety), c.stuck) << c.why;
    }
}

TEST(ActionRules, AnItemUsedLeavesItsStackAndTheLastOneTheBag) {
    // One bag runs through the whole test and each step starts from what the last one left. It
    // holds an empty stack and two stacks of item 5, to show that the first stack of 5 is used up
    // (2, 1, gone) before the second, with its 4, is touched, and that the other stacks keep their
    // order.
    std::vector<ItemStack> bag{{7, 0}, {5, 2}, {9, 1}, {5, 4}};
    EXPECT_TRUE(UseUpItem(bag, 5));
    EXPECT_THAT(bag, ElementsAre(ItemStack{7, 0}, ItemStack{5, 1}, ItemStack{9, 1}, ItemStack{5, 4}));
    EXPECT_TRUE(UseUpItem(bag, 9));
    EXPECT_THAT(bag, ElementsAre(ItemStack{7, 0}, ItemStack{5, 1}, ItemStack{5, 4}));
    EXPECT_TRUE(UseUpItem(bag, 5));
    EXPECT_THAT(bag, ElementsAre(ItemStack{7, 0}, ItemStack{5, 4})); // the emptied stack goes, the next one stays
    EXPECT_FALSE(UseUpItem(bag, 7)); // an empty stack gives nothing
    EXPECT_FALSE(UseUpItem(bag, 8));
    EXPECT_THAT(bag, ElementsAre(ItemStack{7, 0}, ItemStack{5, 4}));
}

TEST(ActionRules, OnlyAHeroOfTheHeroCampIsCommanded) {
    // Camp and flag are both needed: the hero camp with false is refused, and so is the enemy camp
    // with true. A null creature is refused too, so the pointer must be tested before its camp is
    // read.
    ZDataBCreature hero, enemy, heroRowEnemy;
    hero.Camp = Camp::Hero;
    enemy.Camp = heroRowEnemy.Camp = Camp::Enemy;
    EXPECT_TRUE(MayCommand(&hero, true));
    EXPECT_FALSE(MayCommand(&hero, false));
    EXPECT_FALSE(MayCommand(&enemy, false));
    EXPECT_FALSE(MayCommand(&heroRowEnemy, true));
    EXPECT_FALSE(MayCommand(nullptr, true));
}

TEST(ActionRules, AMoveArrivesOnItsCellAsMovedAndCanBeTakenBack) {
    CreatureMap field;
    const ZCreatureRef hero = Put(field, {1, 3, 0}, Camp::Hero);
    // A move changes three things that must stay in step: the creature's own cell, its moved flag
    // and the key it is stored under in the map. If the map and the creature disagreed, later
    // lookups by cell would miss it.
    CommitMove(field, hero, {3, 3, 0});
    EXPECT_EQ(hero->Cell, (Int3{3, 3, 0}));
    EXPECT_TRUE(hero->IsMoved) << "moved once, it may not move again this round";
    EXPECT_FALSE(field.Contains({1, 3, 0})) << "no trace left on the start cell";
    // Find gives a pointer to the stored reference, null when the cell is empty, so the test has
    // to stop here before the next line dereferences it.
    ASSERT_NE(field.Find({3, 3, 0}), nullptr);
    EXPECT_EQ(*field.Find({3, 3, 0}), hero);
    EXPECT_TRUE(CanRevertMove({hero, {1, 3, 0}}, field));
}

TEST(ActionRules, AMoveIsTakenBackOnlyWhileItsStartIsFreeAndTheHeroStands) {
    // Each block below breaks one condition and mends it before the next, so every refusal has a
    // single cause. The undo record holds a reference to the hero and not a copy, which is why
    // changes to the hero are seen through the const record.
    CreatureMap field;
    const ZCreatureRef hero = Put(field, {3, 3, 0}, Camp::Hero);
    hero->IsMoved = true;
    const MoveToUndo move{hero, {1, 3, 0}};

    // Not yet moved, fallen, or moved away by something else: nothing to take back.
    hero->IsMoved = false;
    EXPECT_FALSE(RevertMove(move, field));
    hero->IsMoved = true;
    hero->HP = 0;
    EXPECT_FALSE(CanRevertMove(move, field));
    hero->HP = 10;
    EXPECT_FALSE(CanRevertMove({nullptr, {1, 3, 0}}, field));
    hero->Camp = Camp::Enemy; // the player takes back only a hero's move
    EXPECT_FALSE(CanRevertMove(move, field));
    hero->Camp = Camp::Hero;
    const ZCreatureRef blocker = Put(field, {1, 3, 0}, Camp::Enemy);
    // A refused undo must leave everything as it was: the hero is still on 3,3 afterwards, and the
    // undo works once the blocker is gone.
    EXPECT_FALSE(RevertMove(move, field));
    EXPECT_EQ(hero->Cell, (Int3{3, 3, 0}));
    field.Remove(blocker->Cell);

    ASSERT_TRUE(RevertMove(move, field));
    EXPECT_EQ(hero->Cell, (Int3{1, 3, 0}));
    EXPECT_FALSE(hero->IsMoved);
    EXPECT_FALSE(field.Contains({3, 3, 0}));
    ASSERT_NE(field.Find({1, 3, 0}), nullptr);
    EXPECT_EQ(*field.Find({1, 3, 0}), hero);
    // The undo itself cleared the moved flag, and a hero that has not moved has nothing to take
    // back, so the same record cannot be used twice.
    EXPECT_FALSE(RevertMove(move, field)); // once only
}

TEST(BattleEnd, LostWhenNoHeroWithHPStandsOnTheField) {
    CreatureMap field;
    EXPECT_TRUE(NoHeroStands(field));
    Put(field, {0, 0, 0}, Camp::Enemy);
    EXPECT_TRUE(NoHeroStands(field)); // only enemies: the unplaced party members do not count
    // The last argument is the HP. A hero at 0 HP is on the map and still does not count; raising
    // it to 1 through the shared reference is enough to change the answer, with no update of the
    // map.
    const ZCreatureRef hero = Put(field, {1, 0, 0}, Camp::Hero, 0);
    EXPECT_TRUE(NoHeroStands(field));
    hero->HP = 1;
    EXPECT_FALSE(NoHeroStands(field));
}

TEST(TargetInfo, PreviewListsTheOtherCampInRangeWithChangeAndFall) {
    CreatureMap field;
    Put(field, {1, 0, 0}, Camp::Enemy, 20);
    Put(field, {2, 0, 0}, Camp::Hero, 20); // the caster's own camp is no target
    Put(field, {3, 0, 0}, Camp::Enemy, 12);
    Put(field, {5, 0, 0}, Camp::Enemy, 1); // out of range
    CellSet range;
    // The cells are added out of order on purpose: the targets come back in the order of the
    // range, 3 before 1, and not in the order the creatures were placed. Cell 4 is in range but
    // empty and gives no target.
    for (Int3 c : {Int3{3, 0, 0}, Int3{1, 0, 0}, Int3{2, 0, 0}, Int3{4, 0, 0}}) range.Add(c);

    struct Case {
        std::vector<std::string> effects;
        std::int32_t change;
        bool nearFalls, farFalls;
    };
    // The HP effects of a skill are summed before the fall is judged, and SP effects do not count.
    // With -6 and -6 the change is -12: the enemy with 12 HP reaches 0 and falls, the one with 20
    // keeps 8. With -11 the first keeps 1 HP and stands.
    for (const Case& c : {Case{{"HP-12"}, -12, true, false}, Case{{"HP-6", "SP+1", "HP-6"}, -12, true, false},
                          Case{{"HP-11"}, -11, false, false}, Case{{"HP+5"}, 5, false, false},
                          Case{{"HP-30"}, -30, true, true}}) {
        const auto targets = PreviewTargets(range, field, Camp::Hero, SkillOf(0, c.effects));
        ASSERT_EQ(targets.size(), 2u);
        EXPECT_EQ(targets[0].Cell, (Int3{3, 0, 0}));
        EXPECT_EQ(targets[1].Cell, (Int3{1, 0, 0}));
        EXPECT_EQ(targets[0].HPChange, c.change);
        EXPECT_EQ(targets[1].HPChange, c.change);
        EXPECT_EQ(targets[0].Falls, c.nearFalls) << c.change;
        EXPECT_EQ(targets[1].Falls, c.farFalls) << c.change;
    }
    // From the enemies' side the hero is the one target.
    const auto forEnemy = PreviewTargets(range, field, Camp::Enemy, SkillOf(0, {"HP-20"}));
    ASSERT_EQ(forEnemy.size(), 1u);
    EXPECT_EQ(forEnemy[0].Cell, (Int3{2, 0, 0}));
    EXPECT_TRUE(forEnemy[0].Falls);
    // An effect that cannot be read raises an error instead of counting as no change.
    EXPECT_THROW(PreviewTargets(range, field, Camp::Hero, SkillOf(0, {"HP-x"})), eng::EngineError);

    constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
    // The sum of 4000000000 does not fit in 32 bits and is held at the maximum. Wrapped around it
    // would be -294967296, and a healing skill would be shown as deadly. Adding the HP to the held
    // value must not overflow either.
    const auto huge = PreviewTargets(range, field, Camp::Hero, SkillOf(0, {"HP+2000000000", "HP+2000000000"}));
    EXPECT_EQ(huge[0].HPChange, kMax);
    EXPECT_FALSE(huge[0].Falls);
}

TEST(TargetInfo, ThreatIsWhereTheEnemyCanStandAndTheCellsBesideThem) {
    CreatureMap field;
    const ZCreatureRef enemy = Put(field, {4, 4, 0}, Camp::Enemy);
    Put(field, {5, 4, 0}, Camp::Hero); // a hero blocks the way right
    Put(field, {4, 5, 0}, Camp::Enemy); // an ally can be crossed, not stood on
    const ThreatArea threat = ThreatOf(*enemy, 1, OpenMap({{3, 4, 0}}), field);
    // With one step, the hero on 5,4, the ally on 4,5 and the closed cell 3,4 leave only 4,3 to
    // stand on besides the start.
    EXPECT_THAT(Cells(threat.Reach), ElementsAre(Int3{4, 4, 0}, Int3{4, 3, 0}));
    // The neighbours of each reached cell are taken in the order +y, +x, -y, -x, leaving out cells
    // already in Reach and the closed 3,4. From 4,4 come 4,5 and 5,4; from 4,3 come 5,3, 4,2 and
    // 3,3. Occupied cells stay in, whichever camp stands there.
    EXPECT_THAT(Cells(threat.Strike),
                ElementsAre(Int3{4, 5, 0}, Int3{5, 4, 0}, Int3{5, 3, 0}, Int3{4, 2, 0}, Int3{3, 3, 0}));

    // With no steps the enemy still threatens the four cells around it; 3,4 is open on this map
    // and so appears.
    const ThreatArea still = ThreatOf(*enemy, 0, OpenMap(), field);
    EXPECT_THAT(Cells(still.Reach), ElementsAre(Int3{4, 4, 0}));
    EXPECT_THAT(Cells(still.Strike), ElementsAre(Int3{4, 5, 0}, Int3{5, 4, 0}, Int3{4, 3, 0}, Int3{3, 4, 0}));
}

TEST(BattleSpeed, OneTwoFourCycleAndShortenDurations) {
    struct Case {
        std::int32_t speed, next;
        double seconds;
    };
    // The cycle is 1, 2, 4 and back to 1, and a value outside it also leads to 1. The duration is
    // divided by the speed, 0.5 / 4 = 0.125, but an unknown speed leaves it unchanged, so 0 never
    // becomes a divisor.
    for (const Case& c : {Case{1, 2, 0.5}, Case{2, 4, 0.25}, Case{4, 1, 0.125}, Case{3, 1, 0.5}, Case{0, 1, 0.5},
                          Case{-4, 1, 0.5}})
        EXPECT_EQ(NextBattleSpeed(c.speed), c.next) << c.speed;
    for (const Case& c : {Case{1, 2, 0.5}, Case{2, 4, 0.25}, Case{4, 1, 0.125}, Case{3, 1, 0.5}, Case{0, 1, 0.5}}) {
        EXPECT_DOUBLE_EQ(AtBattleSpeed(0.5, c.speed), c.seconds) << c.speed;
        EXPECT_EQ(IsBattleSpeed(c.speed), c.speed == 1 || c.speed == 2 || c.speed == 4);
    }
}

} // namespace
