// What a tap or a panel press may start: who acts and how far it moves, what
// can be armed, what a cell tap does, whom a skill hits; and the ends of a
// battle: its outcome and the party afterwards.
#include <gmock/gmock.h>

#include "battle/BattleChoices.h"
#include "battle/BattleRounds.h"
#include "battle/BattleSetUp.h"
#include "battle/SkillEffects.h"
#include "support/ConfigFixtures.h"

namespace {

// The numbers in these notes come from the table rows and are repeated as expected values in the
// tests below, so a change to a row has to be carried over to both.
constexpr std::int32_t kKnight = 100001; // mobility 3, HP 140, skill 300001 (2 SP, range 1)
constexpr std::int32_t kSlime = 400001;  // mobility 2, HP 32
constexpr std::int32_t kBomb = 590001;   // a bag item with a skill row: range 3
constexpr std::int32_t kCarrot = 500001; // a bag item without one

// The tables are loaded at the first call and then shared by the tests. They are const and live
// until the program ends, so references to their rows stay valid and no test can change them for
// another.
const cfg::Tables& Tables() {
    static const cfg::Tables tables = dktest::ShippedTables();
    return tables;
}

// Each call makes a new creature that is on no map: the cell is only written into the creature,
// and a test that needs it on the field adds it there itself. HP is a plain 10, not the maximum of
// the row, so a test expecting 140 or 32 can only be met from the tables.
ZCreatureRef Creature(std::int32_t id, Camp camp, Int3 cell = {2, 2, 0}, bool moved = false, std::int32_t sp = 5) {
    auto c = std::make_shared<ZDataBCreature>();
    c->ID = id;
    c->Camp = camp;
    c->Cell = cell;
    c->IsMoved = moved;
    c->SP = sp;
    c->HP = 10;
    return c;
}

TEST(BattleChoices, SelectingACreatureShowsAMovementRangeOnlyWhenItMayStillMove) {
    const Int3 at{2, 2, 0};
    struct Case {
        const char* why;
        std::int32_t id;
        Camp camp;
        bool moved;
        std::int32_t round, satiety;
        RangeRequest expected;
    };
    // Odd rounds are the heroes', even ones the enemies'. The last part of a range names the camp
    // that blocks the way, always the one opposed to the mover. A hero that has moved gets a range
    // of 0 on its own cell, which is a different answer from kNoRange, and the two must not be
    // merged.
    const Case cases[] = {
        {"a hero in its round moves by its mobility, blocked by enemies", kKnight, Camp::Hero, false, 1, 50,
         {at, 3, false, Camp::Enemy}},
        {"a hero that has moved gets range 0", kKnight, Camp::Hero, true, 1, 50, {at, 0, false, Camp::Enemy}},
        {"a hero at satiety 0 may not move", kKnight, Camp::Hero, false, 1, 0, kNoRange},
        {"a hero below satiety 0 may not move either", kKnight, Camp::Hero, false, 3, -5, kNoRange},
        {"a hero in the enemies' round shows nothing", kKnight, Camp::Hero, false, 2, 50, kNoRange},
        {"an enemy in the heroes' round shows nothing", kSlime, Camp::Enemy, false, 1, 50, kNoRange},
        {"an enemy in its round moves, blocked by heroes", kSlime, Camp::Enemy, false, 2, 50,
         {at, 2, false, Camp::Hero}},
        {"satiety never stops an enemy", kSlime, Camp::Enemy, false, 4, 0, {at, 2, false, Camp::Hero}},
    };
    for (const Case& c : cases) {
        const ZCreatureRef creature = Creature(c.id, c.camp, at, c.moved);
        EXPECT_EQ(SelectionRange(*creature, c.round, c.satiety, Tables()), c.expected) << c.why;
    }
}

TEST(BattleChoices, MobilityAndHPMaxComeFromTheCreaturesRow) {
    EXPECT_EQ(Mobility(*Creature(kKnight, Camp::Hero), Tables()), 3);
    EXPECT_EQ(Mobility(*Creature(kSlime, Camp::Enemy), Tables()), 2);
    EXPECT_EQ(HPMaxOf(*Creature(kKnight, Camp::Hero), Tables()), 140);
    EXPECT_EQ(HPMaxOf(*Creature(kSlime, Camp::Enemy), Tables()), 32);
}

TEST(BattleChoices, ClosingThePanelBringsBackTheRangeOfAHeroThatHasNotMoved) {
    // Neither round nor satiety is passed in, so the answer depends on the creature and its row
    // alone. The slime has not moved either, which shows that the moved flag is not what rules it
    // out.
    const ZCreatureRef fresh = Creature(kKnight, Camp::Hero);
    EXPECT_EQ(RangeAfterPanelClose(*fresh, Tables()), (RangeRequest{fresh->Cell, 3, false, Camp::Enemy}));
    EXPECT_EQ(RangeAfterPanelClose(*Creature(kKnight, Camp::Hero, {}, true), Tables()), std::nullopt) << "moved";
    EXPECT_EQ(RangeAfterPanelClose(*Creature(kSlime, Camp::Enemy), Tables()), std::nullopt) << "no hero row";
}

TEST(BattleChoices, WhoCanStillActAndWhatCanBeArmed) {
    // In its own round a creature can act if it has not moved or has SP left; one of the two is
    // enough. The last check uses a creature with both, so only the round can refuse it.
    EXPECT_TRUE(CanStillAct(*Creature(kKnight, Camp::Hero, {}, false, 0), 1)) << "not moved yet";
    EXPECT_TRUE(CanStillAct(*Creature(kKnight, Camp::Hero, {}, true, 1), 1)) << "moved, 1 SP left";
    EXPECT_FALSE(CanStillAct(*Creature(kKnight, Camp::Hero, {}, true, 0), 1)) << "moved, no SP";
    EXPECT_FALSE(CanStillAct(*Creature(kKnight, Camp::Hero), 2)) << "the enemies' round";

    const Int3 at{1, 1, 0};
    struct Case {
        const char* why;
        bool isSkill;
        std::int32_t id, sp, satiety;
        std::optional<RangeRequest> expected;
    };
    // The flag says whether the ID is a skill or a bag item whose skill row has to be found first.
    // The skill costs 2 SP, so 2 arms it and 1 does not; the item is armed with 1 SP and not with
    // 0. A strike range has no blocking camp, unlike a movement range, and its third part says
    // whether the caster's own cell belongs to it.
    const Case cases[] = {
        {"a skill paid for arms its range, the caster included", true, 300001, 2, 1, RangeRequest{at, 1, true, Camp::None, RangeUse::Strike}},
        {"one SP short arms nothing", true, 300001, 1, 100, std::nullopt},
        {"satiety 0 arms no skill", true, 300001, 5, 0, std::nullopt},
        {"a bag item with a skill row arms its own range, never the caster", false, kBomb, 1, 1,
         RangeRequest{at, 3, false, Camp::None, RangeUse::Strike}},
        {"a bag item costs the SP of its skill row", false, kBomb, 0, 100, std::nullopt},
        {"satiety 0 arms no bag item", false, kBomb, 5, 0, std::nullopt},
        {"a bag item without a skill row arms nothing", false, kCarrot, 5, 100, std::nullopt},
    };
    for (const Case& c : cases) {
        const ZCreatureRef caster = Creature(kKnight, Camp::Hero, at, false, c.sp);
        EXPECT_EQ(ArmRange(*caster, c.isSkill, c.id, c.satiety, Tables()), c.expected) << c.why;
    }
    // This asks only whether the item has a skill row. The bomb passes here and can still fail to
    // arm above, for want of SP or satiety.
    EXPECT_TRUE(CanUseItem(kBomb, Tables()));
    EXPECT_FALSE(CanUseItem(kCarrot, Tables()));
}

TEST(BattleChoices, ACellTapUsesMovesSelectsOrDrops) {
    const Int3 inRange{3, 2, 0}, enemyInRange{2, 3, 0}, outside{7, 7, 0}, enemyOutside{6, 6, 0};
    struct Case {
        const char* why;
        bool selected;
        std::int32_t armed;
        Int3 cell;
        CellTap expected;
    };
    // The questions come in a fixed order. With a selection and a cell of the range, an armed
    // action wins, then a creature on the cell is selected, then a free cell is walked to. In
    // every other case a creature is selected and a free cell drops the selection.
    const Case cases[] = {
        {"an armed action goes to a cell of its range", true, 300001, enemyInRange, CellTap::UseArmed},
        {"even to a free one: the manager finds nobody there", true, 300001, inRange, CellTap::UseArmed},
        {"nothing armed: a free cell of the range is walked to", true, 0, inRange, CellTap::Move},
        {"nothing armed: a creature in the range is selected", true, 0, enemyInRange, CellTap::Select},
        {"a creature outside the range is selected", true, 300001, enemyOutside, CellTap::Select},
        {"a free cell outside the range drops the selection", true, 300001, outside, CellTap::Drop},
        {"without a selection the range means nothing", false, 300001, inRange, CellTap::Drop},
        {"without a selection a creature is selected", false, 0, enemyInRange, CellTap::Select},
    };
    for (const Case& c : cases) {
        // Battle and temporary state are new for each case, so no selection or range carries over
        // from the one before.
        ZDataBattle battle;
        ZDataTemp temp;
        const ZCreatureRef hero = Creature(kKnight, Camp::Hero, {2, 2, 0});
        battle.MapData.Add(hero->Cell, hero);
        battle.MapData.Add(enemyInRange, Creature(kSlime, Camp::Enemy, enemyInRange));
        battle.MapData.Add(enemyOutside, Creature(kSlime, Camp::Enemy, enemyOutside));
        if (c.selected) battle.SelCreature = hero;
        temp.ActionID = c.armed;
        // The range is filled even when nothing is selected. That is what makes the last two cases
        // meaningful: the cells are in the range, yet the tap must ignore it.
        temp.ActionCells.Add(inRange);
        temp.ActionCells.Add(enemyInRange);
        EXPECT_EQ(DecideCellTap(battle, temp, c.cell), c.expected) << c.why;
    }
}

TEST(BattleChoices, ASkillHitsTheOtherCampOnly) {
    // The ally and the second slime are separate creatures with the same IDs as the casters, so
    // they are refused for their camp and not for being the caster itself. The camp is compared
    // with the caster's, which lets one rule serve both sides.
    const ZCreatureRef hero = Creature(kKnight, Camp::Hero), ally = Creature(kKnight, Camp::Hero);
    const ZCreatureRef slime = Creature(kSlime, Camp::Enemy), other = Creature(kSlime, Camp::Enemy);
    EXPECT_TRUE(IsSkillTarget(*hero, slime.get()));
    EXPECT_TRUE(IsSkillTarget(*slime, hero.get()));
    EXPECT_FALSE(IsSkillTarget(*hero, ally.get()));
    EXPECT_FALSE(IsSkillTarget(*slime, other.get()));
    EXPECT_FALSE(IsSkillTarget(*hero, nullptr)) << "an empty cell";
}

TEST(BattleChoices, TheOutcomeNamesTheWinner) {
    const ZCreatureRef hero = Creature(kKnight, Camp::Hero), slime = Creature(kSlime, Camp::Enemy);
    const std::vector<ZCreatureRef> party{hero};
    struct Case {
        const char* why;
        bool enemyOnField;
        std::int32_t heroHP;
        BattleOutcome expected;
    };
    // The enemies are looked at first: with none on the field the battle is won, even if the party
    // has 0 HP. Checking the party first would turn the third case into a defeat.
    const Case cases[] = {
        {"both sides stand", true, 10, BattleOutcome::Running},
        {"the last enemy fell", false, 10, BattleOutcome::Victory},
        {"no enemy left wins even with the party down", false, 0, BattleOutcome::Victory},
        {"the whole party down with an enemy standing", true, 0, BattleOutcome::Defeat},
    };
    for (const Case& c : cases) {
        CreatureMap field;
        hero->HP = c.heroHP;
        field.Add(hero->Cell, hero);
        // A fallen enemy is shown by leaving it off the field, while the fallen hero stays on it
        // with 0 HP.
        if (c.enemyOnField) field.Add({5, 5, 0}, slime);
        EXPECT_EQ(Outcome(field, party), c.expected) << c.why;
        // The two functions must agree: the battle is over exactly when the outcome is no longer
        // Running.
        EXPECT_EQ(IsBattleOver(field, party), c.expected != BattleOutcome::Running) << c.why;
    }
}

TEST(BattleChoices, OvertimeStartsAfterTheLimitRound) {
    struct Case {
        std::int32_t round;
        bool overtime;
        const char* why;
    };
    for (const Case& c : {Case{13, false, "before the limit"}, Case{14, false, "the limit round itself is free"},
                          Case{15, true, "the first round past it costs"}}) {
        EXPECT_EQ(IsOvertime(c.round, 14), c.overtime) << c.why;
        ZDataBattle battle;
        battle.RoundLimit = 14;
        // StartRound counts the round up before it charges, so the battle is set one round
        // earlier. For round 15 it goes from 14 to 15, which is past the limit of 14, and satiety
        // drops from 50 to 45; going from 13 to 14 costs nothing.
        battle.Round = c.round - 1;
        std::int32_t satiety = 50;
        StartRound(battle, satiety);
        EXPECT_EQ(satiety, c.overtime ? 45 : 50) << c.why;
    }
    EXPECT_EQ(ActingCamp(1), Camp::Hero);
    EXPECT_EQ(ActingCamp(2), Camp::Enemy);
    // In C++ -1 % 2 is -1, so a test for a remainder of 1 would give this round to the enemies;
    // oddness has to be judged by a remainder other than 0.
    EXPECT_EQ(ActingCamp(-1), Camp::Hero) << "odd below zero too";
}

TEST(BattleSetUp, AfterABattleTheFallenGetUpAndAWipedOutPartyRetreats) {
    struct Case {
        const char* why;
        std::vector<std::int32_t> hp;
        bool retreats;
        std::vector<std::int32_t> hpAfter;
    };
    // Whether anyone stands has to be settled from the HP before the fallen are raised to 1,
    // otherwise no party would ever retreat. HP above 0 is kept, so 30 stays 30, and -4 becomes 1
    // just as 0 does.
    const Case cases[] = {
        {"one standing: the fallen get 1 HP, the party stays", {0, 30, -4}, false, {1, 30, 1}},
        {"nobody standing: back to the cell it came from", {0, 0, -4}, true, {1, 1, 1}},
    };
    for (const Case& c : cases) {
        ZDataPersist persist;
        for (const std::int32_t hp : c.hp) {
            // The heroes start at -2 SP, so the 5 expected afterwards has to be set outright;
            // adding to what is left would not reach it reliably.
            persist.Heroes.push_back(Creature(kKnight, Camp::Hero, {}, true, -2));
            persist.Heroes.back()->HP = hp;
        }
        // A battle must exist beforehand, or the check that it is cleared would pass without
        // anything being done.
        persist.BattleData = std::make_shared<ZDataBattle>();
        persist.HeroWorldCell = {4, 2};
        persist.HeroWorldCellOld = {4, 1};
        EXPECT_EQ(SettlePartyAfterBattle(persist), c.retreats) << c.why;
        std::vector<std::int32_t> hp, sp;
        for (const ZCreatureRef& h : persist.Heroes) hp.push_back(h->HP), sp.push_back(h->SP);
        EXPECT_EQ(hp, c.hpAfter) << c.why;
        EXPECT_THAT(sp, testing::Each(5)) << c.why << ": SP full again";
        EXPECT_EQ(persist.BattleData, nullptr) << c.why;
        // Only a retreat puts the party back on the old cell; otherwise it stays where the battle
        // took place.
        EXPECT_EQ(persist.HeroWorldCell, c.retreats ? (Int2{4, 1}) : (Int2{4, 2})) << c.why;
    }
}

TEST(BattleSetUp, AnEnemyEntersWithFullHPAndSP) {
    // The enemy is built from its table row alone: ID and HP come from there. Its moved flag
    // starts false, so it may still move in the first enemy round.
    const ZCreatureRef slime = NewEnemy(Tables().TbEnemy()[kSlime]);
    EXPECT_EQ(slime->ID, kSlime);
    EXPECT_EQ(slime->HP, 32);
    EXPECT_EQ(slime->SP, 5);
    EXPECT_EQ(slime->Camp, Camp::Enemy);
    EXPECT_FALSE(slime->IsMoved);
}

} // namespace
