// The battle manager in a running "BattleBase": placing creatures, the cell
// frame, range markers, walking, rounds with the enemy AI, skills and drops,
// and a whole level played to its end. Game time is simulated frame by frame.
#include <gmock/gmock.h>

#include <algorithm>

#include "battle/BattleFixture.h"
#include "support/ConfigFixtures.h"
#include "battle/BattleRounds.h"
#include "battle/ZUnitCreature.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/Time.h"

namespace {

using ::testing::ElementsAre;
using dktest::BattleTest;
using Face = ZEnumFaceTo;

// The damage, SP and mobility figures expected throughout these tests come from these table rows,
// so a change of balance in the tables shows up here as failing numbers.
constexpr std::int32_t kSlime = 400001;  // HP 32, attack 310001: HP-8, 1 SP
constexpr std::int32_t kGoblin = 400002; // HP 48, mobility 3, attack 310002: HP-9, 2 SP
constexpr std::int32_t kSlash = 300001;  // the knight's HP-15, "Close"

// Seven spawn points meet a party of four: the slime takes its own point, four hero slots are
// filled and the last two, (1, 0) and (1, 1), stay empty.
TEST_F(BattleTest, SixHeroSlotsTakeThePartyInOrderWhateverItsHP) {
    auto& party = data->Persist->Heroes;
    // Set before MakeLevel, because the creatures are placed inside it; a fallen member must still
    // use up its slot instead of passing it to the next hero.
    party[1]->HP = 0;
    eng::TileMap& map = MakeLevel(8, 4,
                                  {{{0, 0, 0}}, {{0, 1, 0}}, {{5, 2, 0}, kSlime, Face::Left}, {{0, 2, 0}},
                                   {{0, 3, 0}, 0, Face::Left}, {{1, 0, 0}}, {{1, 1, 0}}});
    // Copied in iteration order, which is the order of the spawn points. The slime therefore
    // stands third, between the second and the third hero, and does not shift the count of hero
    // slots.
    std::vector<std::pair<Int3, std::int32_t>> field;
    for (auto& [cell, c] : Battle().MapData) field.emplace_back(cell, c->ID);
    EXPECT_THAT(field, ElementsAre(std::make_pair(Int3{0, 0, 0}, 100001), std::make_pair(Int3{0, 1, 0}, 100002),
                                   std::make_pair(Int3{5, 2, 0}, kSlime), std::make_pair(Int3{0, 2, 0}, 100003),
                                   std::make_pair(Int3{0, 3, 0}, 100004)));
    EXPECT_EQ(At({0, 1, 0}), party[1]); // the record itself, with HP 0
    EXPECT_EQ(At({0, 1, 0})->HP, 0);
    // Four heroes and one slime; a hero slot without a member leaves no node behind.
    EXPECT_EQ(mgr->TransCreature->ChildCount(), 5u);
    const ZCreatureRef slime = At({5, 2, 0});
    EXPECT_EQ(slime->Camp, Camp::Enemy);
    EXPECT_EQ(slime->HP, 32);
    EXPECT_EQ(slime->SP, 5);
    ASSERT_NE(NodeOf(*slime), nullptr);
    EXPECT_TRUE(CreatureSprite(*NodeOf(*slime)).FlipX());
    EXPECT_TRUE(CreatureSprite(*NodeOf(*party[3])).FlipX());
    EXPECT_FALSE(CreatureSprite(*NodeOf(*party[0])).FlipX());
    const eng::Vec3 at = NodeOf(*slime)->Position();
    // Creatures stand at the lowered centre, the variant asked for with true, not at the plain
    // middle of the cell.
    EXPECT_FLOAT_EQ(at.x, mgr->CellCenter({5, 2, 0}, true).x);
    EXPECT_FLOAT_EQ(at.y, mgr->CellCenter({5, 2, 0}, true).y);
    EXPECT_FALSE(map.GetNode().Require("Points").ActiveSelf());

    // A second battle replaces the first one's creature nodes.
    MakeLevel(4, 4, {{{0, 0, 0}}, {{3, 3, 0}, kSlime}});
    // One frame passes before counting, so that the removal of the first battle's five nodes has
    // taken effect and just the new hero and slime are left.
    E().Step();
    EXPECT_EQ(mgr->TransCreature->ChildCount(), 2u);
}

TEST_F(BattleTest, CellCentreAndTheSelectionFrame) {
    MakeLevel(4, 4, {{{0, 0, 0}}, {{3, 3, 0}, kSlime}});
    // CellCenter reads the offset when it is called, so setting it after the level is built still
    // counts. With cells one unit high the lowered centre is 0.5 - 0.2 = 0.3.
    mgr->ObjYOffsetPercent = -0.2f;
    const eng::Vec3 plain = mgr->CellCenter({0, 0, 0}, false);
    const eng::Vec3 low = mgr->CellCenter({0, 0, 0}, true);
    EXPECT_FLOAT_EQ(plain.x, 0.5f);
    EXPECT_FLOAT_EQ(plain.y, 0.5f);
    EXPECT_FLOAT_EQ(plain.z, 0.0f);
    EXPECT_FLOAT_EQ(low.y, 0.3f);

    eng::Node& frame = *mgr->TransSelFrame;
    // Dispatch reaches the manager at once: no frame is stepped before the checks. The frame takes
    // the plain centre, (2.5, 1.5), without the creature offset of -0.2.
    ZMgrEvent::Ins->Dispatch(ZEStruct::RefreshCellFrame{{2, 1, 0}});
    EXPECT_TRUE(frame.ActiveSelf());
    EXPECT_FLOAT_EQ(frame.Position().x, 2.5f);
    EXPECT_FLOAT_EQ(frame.Position().y, 1.5f);
    ZMgrEvent::Ins->Dispatch(ZEStruct::RefreshCellFrame{kNoCell}); // (0, 0) in x and y, but no map cell
    EXPECT_FALSE(frame.ActiveSelf());
}

TEST_F(BattleTest, RangeMarkersShowWhatTheyAreForAndAreReusedAndHidden) {
    MakeLevel(5, 5, {{{2, 2, 0}}, {{2, 3, 0}, kSlime}});
    eng::Node& markers = *mgr->TransUsableCells;
    // Markers are looked up by index again at each use. Their index follows the order of the range
    // flood: up, right, down, left.
    auto drawn = [&](std::size_t i) { return markers.Child(i).GetComponentInChildren<eng::SpriteRenderer>(); };
    auto sprite = [&](std::size_t i) { return drawn(i)->GetSprite()->Name(); };
    mgr->ShowRange({{2, 2, 0}, 1});
    ASSERT_EQ(markers.ChildCount(), 4u);
    EXPECT_TRUE(markers.ActiveSelf());
    // Child 0 is the cell above the start, (2, 3), where the slime stands; child 1 is the free
    // cell to the right, (3, 2), hence the x of 3.5 below.
    EXPECT_NE(drawn(0)->GetColor(), drawn(1)->GetColor()); // the slime's cell stands out
    EXPECT_FLOAT_EQ(markers.Child(1).Position().x, 3.5f);
    const std::string walk = sprite(1);

    // Where a skill strikes and where an enemy threatens are told apart by
    // their pattern, not by their tint alone.
    mgr->ShowRange({{2, 2, 0}, 1, false, Camp::None, RangeUse::Strike});
    EXPECT_NE(sprite(1), walk);
    EXPECT_EQ(sprite(0), sprite(1)); // the same pattern over a creature
    // The reach cells are drawn before the strike cells, so (2, 2) gets marker 0 with the walking
    // pattern and (2, 1) gets marker 1 with another one.
    ThreatArea threat;
    threat.Reach.Add({2, 2, 0});
    threat.Strike.Add({2, 1, 0});
    mgr->ShowThreat(threat);
    EXPECT_EQ(sprite(0), walk);
    EXPECT_NE(sprite(1), walk);
    // The ranges shown before had filled ActionCells. Showing a threat has to empty it, or a cell
    // could still be picked from a range that is no longer on screen.
    EXPECT_TRUE(data->Temp->ActionCells.Empty()); // nothing to act in

    // From (0, 0) just up and right lie on the map. The pool keeps its four markers and switches
    // the two spare ones off instead of destroying them.
    mgr->ShowRange({{0, 0, 0}, 1}); // a corner: two cells
    EXPECT_EQ(markers.ChildCount(), 4u);
    EXPECT_TRUE(markers.Child(1).ActiveSelf());
    EXPECT_FALSE(markers.Child(2).ActiveSelf());

    // The start lies outside the 5 x 5 map, so the flood finds no cell. The parent stays active
    // with its markers hidden, whereas kNoRange further down hides the parent itself.
    mgr->ShowRange({{20, 20, 0}, 1}); // nothing found
    EXPECT_TRUE(markers.ActiveSelf());
    EXPECT_FALSE(markers.Child(0).ActiveSelf());
    EXPECT_TRUE(data->Temp->ActionCells.Empty());

    mgr->ShowRange(kNoRange);
    EXPECT_FALSE(markers.ActiveSelf());
}

TEST_F(BattleTest, AHeroWalksTwoCellsLeftInOneSecond) {
    MakeLevel(6, 3, {{{1, 1, 0}, kSlime}, {{4, 1, 0}}});
    const ZCreatureRef hero = data->Persist->Heroes[0];
    // Fills ActionCells first, so that finding it empty after the start of the walk proves that
    // CreatureMove cleared it.
    mgr->ShowRange({hero->Cell, 3, false, Camp::Enemy});
    const double start = E().Clock().TimeSinceStart();
    auto walk = mgr->CreatureMove(hero, {2, 1, 0});
    // No frame has been stepped yet: the call itself runs the flow up to its first wait, and by
    // then input is blocked, the sprite is turned left and the range is gone.
    EXPECT_EQ(BlockDepth(), 1);
    EXPECT_TRUE(CreatureSprite(*NodeOf(*hero)).FlipX());
    EXPECT_TRUE(data->Temp->ActionCells.Empty());
    RunUntil([&] { return walk.IsDone(); }, 5);
    ASSERT_TRUE(walk.IsDone());
    // Result rethrows an error the flow ended with; without this call a failed walk would count as
    // merely finished.
    walk.Result();
    // Two cells in one second means half a second for each. The tolerance is two frames, since the
    // walk can end only on a frame boundary.
    EXPECT_NEAR(E().Clock().TimeSinceStart() - start, 1.0, 2.0 / 60);
    EXPECT_EQ(hero->Cell, (Int3{2, 1, 0}));
    EXPECT_TRUE(hero->IsMoved);
    // The field is keyed by cell, so the move has to re-enter the same record under (2, 1) and
    // free (4, 1), in step with the record's own Cell.
    EXPECT_EQ(At({2, 1, 0}), hero);
    EXPECT_EQ(At({4, 1, 0}), nullptr);
    EXPECT_EQ(Battle().MapData.begin()->second->ID, kSlime); // the field keeps its order
    EXPECT_EQ(BlockDepth(), 0);
}

TEST_F(BattleTest, AnEnemyNextToAHeroAttacksWithoutMovingAfterTheBanner) {
    bannerSeconds = 1;
    MakeLevel(6, 3, {{{1, 1, 0}}, {{2, 1, 0}, kSlime}});
    const ZCreatureRef hero = data->Persist->Heroes[0];
    const ZCreatureRef slime = At({2, 1, 0});
    const std::int32_t hp = hero->HP;
    // Odd rounds belong to the heroes. Starting from 1, RoundNext enters the enemies' round 2 and
    // then goes on to round 3 by itself, which is why the tests wait for 3.
    Battle().Round = 1;
    mgr->StartTask(mgr->RoundNext());
    // Stops a tenth of a second before the one-second banner ends: the enemy must wait for the
    // listener's task, and input is not blocked meanwhile.
    E().RunSeconds(0.9);
    EXPECT_EQ(hero->HP, hp); // the banner still plays
    EXPECT_EQ(BlockDepth(), 0);
    ASSERT_TRUE(RunUntil([&] { return Battle().Round == 3; }, 30));
    EXPECT_EQ(hero->HP, hp - 8);
    EXPECT_EQ(slime->Cell, (Int3{2, 1, 0}));
    // The refill would give 4 + 3 = 7, so a value of 5 shows the cap as well as the payment not
    // piling up.
    EXPECT_EQ(slime->SP, 5); // 5 - 1 at the attack, + 3 at round 3, capped
    // The enemy announces its own cell when its turn comes and the no-cell value (0, 0, -1) when
    // it is done, which takes the selection away again.
    EXPECT_THAT(chosen, ElementsAre(Int3{2, 1, 0}, Int3{0, 0, -1}));
    EXPECT_THAT(numbers, ElementsAre(-8));
    EXPECT_EQ(BlockDepth(), 0);
    EXPECT_EQ(Battle().SelCreature, nullptr);
}

// The goblin is four steps from the hero and can walk three. Of the cells in its range (1, 1) is
// nearest, one step from the hero, so the attack of 9 follows in the same turn.
TEST_F(BattleTest, AnEnemyOutOfReachWalksTowardTheNearestHeroAndHitsOnArrival) {
    MakeLevel(8, 3, {{{0, 1, 0}}, {{4, 1, 0}, kGoblin}});
    const ZCreatureRef hero = data->Persist->Heroes[0];
    const ZCreatureRef goblin = At({4, 1, 0});
    Battle().Round = 1;
    mgr->StartTask(mgr->RoundNext());
    ASSERT_TRUE(RunUntil([&] { return Battle().Round == 3; }, 30));
    EXPECT_EQ(goblin->Cell, (Int3{1, 1, 0}));
    EXPECT_EQ(hero->HP, 140 - 9);
}

TEST_F(BattleTest, WithNoHeroOnTheFieldTheNextRoundStartLosesTheBattle) {
    // The party still has HP, but the level's only slot is empty: nobody left to command.
    MakeLevel(6, 3, {{{0, 0, 0}}, {{4, 1, 0}, kSlime}});
    // This takes the hero off the field but leaves its party record alive. The defeat must
    // therefore come from the empty field, not from the party's HP.
    Battle().MapData.Remove({0, 0, 0});
    Battle().Round = 1;
    mgr->StartTask(mgr->RoundNext());
    ASSERT_TRUE(RunUntil([&] { return battleOvers == 1; }, 30));
    EXPECT_TRUE(Battle().IsOver);
    // The end is found before the round counter moves, so the enemies' round 2 never begins and no
    // damage number appears.
    EXPECT_EQ(Battle().Round, 1);
    EXPECT_GT(data->Persist->Heroes[0]->HP, 0);
    EXPECT_EQ(At({4, 1, 0})->ID, kSlime);
    EXPECT_TRUE(numbers.empty());
}

TEST_F(BattleTest, TheLastHeroFallingEndsTheEnemyRoundAndTheNextRoundEndsTheBattle) {
    auto& party = data->Persist->Heroes;
    // The whole party counts for a defeat, including members without a slot on this map, so the
    // other three are put down first.
    for (auto& h : party) h->HP = 0;
    party[0]->HP = 5;
    MakeLevel(6, 3, {{{2, 1, 0}}, {{1, 1, 0}, kSlime}, {{3, 1, 0}, kSlime}});
    Battle().Round = 1;
    mgr->StartTask(mgr->RoundNext());
    ASSERT_TRUE(RunUntil([&] { return battleOvers == 1; }, 30));
    EXPECT_TRUE(Battle().IsOver);
    // The slime's 8 takes the hero from 5 to -3, which settles at 0. The enemies' round 2 breaks
    // off there, and the following round start announces the end without counting to 3.
    EXPECT_EQ(Battle().Round, 2);
    EXPECT_EQ(party[0]->HP, 0);
    EXPECT_EQ(At({2, 1, 0}), nullptr);
    EXPECT_THAT(chosen, ElementsAre(Int3{1, 1, 0}, Int3{0, 0, -1})); // the second slime never acts
    EXPECT_EQ(BlockDepth(), 0);
    EXPECT_EQ(data->Persist->DropItems.size(), 0u);
}

TEST_F(BattleTest, SkillsOnlyHitTheOtherCampAndAFallenEnemyDrops) {
    MakeLevel(6, 3, {{{1, 1, 0}}, {{0, 1, 0}}, {{2, 1, 0}, kSlime}});
    const ZCreatureRef knight = At({1, 1, 0});
    const ZCreatureRef slime = At({2, 1, 0});
    // A refused skill gives false instead of an error, and costs neither SP nor leaves input
    // blocked, as the checks after the three calls show.
    EXPECT_FALSE(Await(mgr->UseSkill(nullptr, kSlash, {2, 1, 0}))); // no caster
    EXPECT_FALSE(Await(mgr->UseSkill(knight, kSlash, {0, 1, 0})));  // an ally
    EXPECT_FALSE(Await(mgr->UseSkill(knight, kSlash, {4, 1, 0})));  // nobody
    EXPECT_EQ(knight->SP, 5);
    EXPECT_EQ(BlockDepth(), 0);

    slime->HP = 10;
    // The task is kept instead of awaited at once, so the test can look at the middle of the flow,
    // when the drops are recorded but their effects are still in the air.
    auto use = mgr->UseSkill(knight, kSlash, {2, 1, 0});
    ASSERT_TRUE(RunUntil([&] { return !data->Persist->DropItems.empty(); }, 5));
    int drops = 0;
    // Equal items share a stack, so two drops may be a single entry with Count 2. The effects are
    // one for each item, which is why the counts are summed.
    for (const ItemStack& d : data->Persist->DropItems) drops += d.Count;
    EXPECT_GE(drops, 1); // the slime drops one or two, every draw hits
    EXPECT_LE(drops, 2);
    EXPECT_EQ(mgr->TransSkillFX->ChildCount(), static_cast<std::size_t>(drops)); // the drop effects fly
    EXPECT_TRUE(Await(std::move(use)));
    EXPECT_EQ(knight->SP, 3);
    EXPECT_EQ(slime->HP, 0);
    EXPECT_EQ(At({2, 1, 0}), nullptr);
    // The flag is set within the skill that fells the last enemy; no round has to start for it.
    EXPECT_TRUE(Battle().IsOver);
    // The floating number is the skill's full 15, although the slime had just 10 HP to lose.
    EXPECT_THAT(numbers, ElementsAre(-15));
    EXPECT_EQ(BlockDepth(), 0);
    E().RunSeconds(1);
    EXPECT_EQ(mgr->TransSkillFX->ChildCount(), 0u); // drop effects destroy themselves
    EXPECT_EQ(NodeOf(*slime), nullptr);
}

// The shipped tables with two test skills: two hits without a projectile, and a heal.
std::shared_ptr<const cfg::Tables> TablesWithTestSkills() {
    std::map<std::string, cfg::ConfigDocument, std::less<>> docs;
    // The extra rows join copies of the table documents before the tables are built, because the
    // finished tables are const.
    for (std::string_view key : cfg::Tables::TableKeys) docs.emplace(std::string(key), dktest::ShippedTable(key));
    auto skill = [](int id, const char* fx, cfg::ConfigDocument effects) {
        return cfg::ConfigDocument{{"ID", id},           {"Name", "测试"},  {"Icon", "skillSlash"}, {"SkillFX", fx},
                                   {"Animation", "Cast"}, {"UseRange", 3},   {"SPCost", 1},          {"CanGround", false},
                                   {"Effect", effects},   {"Desc", ""}};
    };
    docs.at("tbskills").push_back(skill(399001, " \t", {"HP-12", "HP-5"}));
    // A positive amount makes this a heal. As skills reach the other camp alone, the test lets a
    // hero use it on a slime.
    docs.at("tbskills").push_back(skill(399002, "Arrow", {"HP+7"}));
    return std::make_shared<const cfg::Tables>(dktest::TablesFrom(docs));
}

TEST_F(BattleTest, TwoHitsClampAndFellAWhiteSpaceEffectFliesNothingAndAnOverhealStays) {
    // Swapped in before the level is built and any skill is used; without it the two test IDs
    // would be unknown actions.
    data->Config = TablesWithTestSkills();
    MakeLevel(6, 3, {{{1, 1, 0}}, {{4, 1, 0}, kSlime}, {{4, 2, 0}, kSlime}});
    const ZCreatureRef hero = At({1, 1, 0});
    const ZCreatureRef first = At({4, 1, 0});
    const ZCreatureRef second = At({4, 2, 0});
    second->HP = 30; // of 32
    // The target is four steps away while UseRange is 3, and the skill still goes through: keeping
    // to the range is up to whoever picks the cell.
    auto heal = mgr->UseSkill(hero, 399002, {4, 2, 0});
    // Also stops when the flow ends, so that a missing arrow fails at the count below instead of
    // running on to the time limit.
    ASSERT_TRUE(RunUntil([&] { return mgr->TransSkillFX->ChildCount() > 0 || heal.IsDone(); }, 5));
    EXPECT_EQ(mgr->TransSkillFX->ChildCount(), 1u) << "the arrow flies";
    EXPECT_TRUE(Await(std::move(heal)));
    EXPECT_EQ(second->HP, 37) << "HP is not capped at HPMax";
    EXPECT_THAT(numbers, ElementsAre(7));

    first->HP = 10;
    numbers.clear();
    auto hits = mgr->UseSkill(hero, 399001, {4, 1, 0});
    bool flew = false;
    RunUntil([&] {
        // Drop effects hang under the same node as projectiles. A child therefore counts as a
        // projectile just while nothing has dropped yet.
        flew = flew || (mgr->TransSkillFX->ChildCount() > 0 && data->Persist->DropItems.empty());
        return hits.IsDone();
    }, 5);
    EXPECT_TRUE(hits.Result());
    EXPECT_FALSE(flew) << "white space names no projectile";
    // Both hits are shown although the first already takes 10 to -2; the second brings it to -7,
    // and the HP then settles at 0.
    EXPECT_THAT(numbers, ElementsAre(-12, -5));
    EXPECT_EQ(first->HP, 0);
    EXPECT_EQ(At({4, 1, 0}), nullptr);
    EXPECT_EQ(hero->SP, 3);
    EXPECT_FALSE(Battle().IsOver) << "one slime is left";
}

TEST_F(BattleTest, AnUnknownActionIsAnErrorBeforeAnythingHappens) {
    MakeLevel(4, 3, {{{1, 1, 0}}, {{2, 1, 0}, kSlime}});
    auto use = mgr->UseSkill(At({1, 1, 0}), 123, {2, 1, 0});
    // The action is looked up before the first wait, so the task is done without a single frame.
    // The error is stored in it and comes out at Result, with SP and input block untouched.
    ASSERT_TRUE(use.IsDone());
    EXPECT_THROW(use.Result(), std::exception);
    EXPECT_EQ(BlockDepth(), 0);
    EXPECT_EQ(At({1, 1, 0})->SP, 5);
}

// The player's side of a hero round: every hero hits the first enemy in reach
// with its first skill while it can pay; nobody moves.
eng::Task<void> PlayHeroRound(ZMgrBattle& mgr, ZMgrData& data) {
    // The heroes are gathered first because the field changes while skills are awaited: a fallen
    // enemy is removed, which must not happen under a running loop over it.
    std::vector<ZCreatureRef> heroes;
    for (auto& [cell, c] : data.Persist->BattleData->MapData)
        if (c->Camp == Camp::Hero) heroes.push_back(c);
    for (const ZCreatureRef& hero : heroes) {
        const cfg::Hero& row = data.Config->TbHero()[hero->ID];
        const cfg::Skill& skill = data.Config->TbSkills()[row.Skills.front()];
        // With 5 SP and a cost of 2 a hero strikes twice, 5 to 3 to 1, and then stops. IsOver is
        // asked again after each strike, since any of them may fell the last enemy.
        while (hero->HP > 0 && hero->SP >= skill.SPCost && !data.Persist->BattleData->IsOver) {
            // ShowRange fills ActionCells, which the search below walks. Camp::None means that no
            // creature blocks the flood, so cells behind an enemy are in reach too.
            mgr.ShowRange({hero->Cell, skill.UseRange, true, Camp::None});
            std::optional<Int3> target;
            for (const Int3& cell : data.Temp->ActionCells)
                if (const ZCreatureRef* c = data.Persist->BattleData->MapData.Find(cell); c && (*c)->Camp == Camp::Enemy) {
                    // Copied out of ActionCells, as that set may be rewritten while the skill
                    // runs.
                    target = cell;
                    break;
                }
            // A refused skill costs no SP, so without this break the loop condition would stay
            // true for good.
            if (!target || !co_await mgr.UseSkill(hero, skill.ID, *target)) break;
        }
    }
    // Reached even when the battle was just decided: the skill merely sets the flag, and RoundNext
    // is what announces the end.
    co_await mgr.RoundNext();
}

// Plays level 100001 with PlayHeroRound to its end; the drops, the party's HP
// and the rounds it took.
struct Outcome {
    std::vector<ItemStack> drops;
    std::vector<std::int32_t> partyHP;
    std::int32_t rounds = 0;
    // Compares the vectors element by element, so two runs are equal just when the drops also came
    // in the same order.
    friend bool operator==(const Outcome&, const Outcome&) = default;
};

class WholeBattleTest : public BattleTest {
protected:
    Outcome PlayFirstLevel() {
        E().Scenes().LoadScene("100001", eng::LoadMode::Additive);
        // The load is not awaited; the test waits for its result instead. BattleData is checked
        // first because Battle() dereferences it.
        EXPECT_TRUE(RunUntil([&] { return data->Persist->BattleData && Battle().Round == 1 && BlockDepth() == 0; }, 10));
        EXPECT_EQ(Battle().RoundLimit, 8);
        EXPECT_EQ(Battle().MapData.Size(), 7u);
        // The limit of 60 passes keeps a battle that nobody can win from running forever. One pass
        // covers a hero round and starts the enemies' round after it.
        for (int round = 0; round < 60 && battleOvers == 0; ++round) {
            RunUntil([&] { return IsHeroRound(Battle().Round) && BlockDepth() == 0; }, 60);
            // Here the battle was decided before the heroes got their turn, so all that is left is
            // to let RoundNext announce it.
            if (Battle().IsOver) {
                Await(mgr->RoundNext());
                break;
            }
            Await(PlayHeroRound(*mgr, *data), 60);
        }
        Outcome outcome{data->Persist->DropItems, {}, Battle().Round};
        for (auto& h : data->Persist->Heroes) outcome.partyHP.push_back(h->HP);
        return outcome;
    }
};

TEST_F(WholeBattleTest, TheFirstLevelIsPlayedToItsEndAndTheSeedRepeatsIt) {
    const Outcome first = PlayFirstLevel();
    ASSERT_EQ(battleOvers, 1);
    EXPECT_TRUE(Battle().IsOver);
    // IsOver holds for a defeat as well; an enemy-free field is what tells a victory.
    const bool won = std::none_of(Battle().MapData.begin(), Battle().MapData.end(),
                                  [](const auto& e) { return e.second->Camp == Camp::Enemy; });
    EXPECT_TRUE(won);
    EXPECT_FALSE(first.drops.empty());
    EXPECT_EQ(BlockDepth(), 0);

    Boot({baseDir.Path()}); // the same seed again, the same base scene
    // StartBase fetches the manager and data pointers again and resets the counters, so nothing of
    // the first engine is used and battleOvers is again 1 at the end.
    StartBase();
    const Outcome again = PlayFirstLevel();
    EXPECT_EQ(battleOvers, 1);
    EXPECT_TRUE(again == first) << "the same seed plays the same battle";
}

} // namespace
