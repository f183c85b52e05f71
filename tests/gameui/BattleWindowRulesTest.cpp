// How the battle window presents the battle, without a scene: bars, colours,
// texts, the world map's arrows and what choosing a cell says.
#include <gmock/gmock.h>

#include "gamecore/ZDataPersist.h"
#include "gameui/AdventureMap.h"
#include "gameui/battle/BattleWindowRules.h"

namespace {

using namespace BattleWindowRules;
using testing::ElementsAre;

TEST(BattleWindowRulesTest, BarsAndPips) {
    // A full hero bar is 73 wide, so 30 of 60 gives 73 * 30 / 60 = 36.5.
    EXPECT_FLOAT_EQ(HeroHPBarWidth(30, 60), 36.5f);
    EXPECT_FLOAT_EQ(HeroHPBarWidth(0, 60), 0);
    EXPECT_FLOAT_EQ(HeroHPBarWidth(60, 60), 73);
    EXPECT_FLOAT_EQ(HeroHPBarWidth(5, 0), 0); // a broken row draws no bar instead of dividing by zero
    // A full creature bar is 24 wide. 1 of 30 would be 0.8 but shows as 1, so a creature with
    // little health left keeps a visible bar; only 0 or less empties it.
    EXPECT_FLOAT_EQ(CreatureHPFillWidth(1, 30), 1);
    EXPECT_FLOAT_EQ(CreatureHPFillWidth(30, 30), 24);
    EXPECT_FLOAT_EQ(CreatureHPFillWidth(0, 30), 0);
    // 2147483647 * 24 does not fit in a 32-bit int, so the product must not be formed in int.
    EXPECT_FLOAT_EQ(CreatureHPFillWidth(2147483647, 2147483647), 24); // no overflow on big numbers
    // Healed past the maximum, or below 0: the bars stay inside their frames.
    EXPECT_FLOAT_EQ(HeroHPBarWidth(90, 60), 73);
    EXPECT_FLOAT_EQ(HeroHPBarWidth(-5, 60), 0);
    EXPECT_FLOAT_EQ(CreatureHPFillWidth(45, 30), 24);
    EXPECT_FLOAT_EQ(CreatureHPFillWidth(2147483647, 8), 24);
    EXPECT_FLOAT_EQ(CreatureHPFillWidth(-3, 30), 0);
    const eng::Color4 white{1, 1, 1, 1}, grey{0.5f, 0.5f, 0.5f, 1};
    // With 3 points, pips 0 to 2 are white, and 3 and 4 grey.
    for (int k = 0; k < 5; ++k) EXPECT_EQ(SPPipColor(k, 3, false), k < 3 ? white : grey) << k;
    for (int k = 0; k < 5; ++k) EXPECT_NE(SPPipColor(k, 3, true), k < 3 ? white : grey) << "a fallen hero's pip " << k;
    // Numbers of one action rise one above the other, each a little later.
    EXPECT_FLOAT_EQ(FloatingNumStagger(0, 0.3f).rise, 0);
    EXPECT_FLOAT_EQ(FloatingNumStagger(0, 0.3f).delay, 0);
    EXPECT_GT(FloatingNumStagger(1, 0.3f).rise, 0);
    EXPECT_GT(FloatingNumStagger(1, 0.3f).delay, 0);
    // The rise is proportional to the index, which keeps the numbers evenly spaced.
    EXPECT_FLOAT_EQ(FloatingNumStagger(2, 0.3f).rise, 2 * FloatingNumStagger(1, 0.3f).rise);
}

TEST(BattleWindowRulesTest, SatietyRoundAndNumbers) {
    const eng::Color4 red{0.9f, 0, 0.35f, 1}, pale{235 / 255.0f, 234 / 255.0f, 179 / 255.0f, 1},
        green{187 / 255.0f, 1, 151 / 255.0f, 1};
    // The values sit on both sides of each limit: red up to 19, pale from 20 to 49, green from 50.
    const struct { int satiety; eng::Color4 colour; } cases[] = {{19, red}, {0, red}, {20, pale}, {49, pale}, {50, green}, {100, green}};
    for (const auto& c : cases) EXPECT_EQ(SatietyColor(c.satiety), c.colour) << c.satiety;
    EXPECT_EQ(SatietyText(100), "100%");
    EXPECT_EQ(RoundText(3, 14), "回合:3/14");
    EXPECT_EQ(RoundText(14, 14), "回合:14/14");
    // The last round itself, 14 of 14, stays plain; only a round past the limit gets the colour
    // markup.
    EXPECT_EQ(RoundText(15, 14), "回合:<color=red>15</color>/14");
    EXPECT_EQ(FloatingNumColor(-7), (eng::Color4{1, 0, 0, 1}));
    // Zero counts with the losses and is red; only a positive number is green.
    EXPECT_EQ(FloatingNumColor(0), (eng::Color4{1, 0, 0, 1}));
    EXPECT_EQ(FloatingNumColor(5), (eng::Color4{0, 1, 0, 1}));
    EXPECT_FLOAT_EQ(DropPopInDelay(0, 0.3f), 0);
    // Each further item waits another third of the given duration: 0.3 / 3 = 0.1, then 0.2.
    EXPECT_FLOAT_EQ(DropPopInDelay(1, 0.3f), 0.1f);
    EXPECT_FLOAT_EQ(DropPopInDelay(2, 0.3f), 0.2f);
    EXPECT_EQ(ResultTitle(BattleOutcome::Victory), "胜利");
    EXPECT_EQ(ResultTitle(BattleOutcome::Defeat), "战败");
}

// The map of a new adventure.
ZDataPersist NewAdventure() {
    ZDataPersist p;
    dktest::AddAdventureMap(p);
    return p;
}

TEST(BattleWindowRulesTest, EveryCellShowsTheArrowsOfItsConnections) {
    const ZDataPersist p = NewAdventure();
    auto arrows = [&](Int2 c) {
        // Find returns a pointer that is dereferenced unchecked, so this helper may only be given
        // cells that are on the map.
        const WorldCellArrows a = ArrowsOf(*p.WorldMap.Find(c));
        return std::string(a.up ? "T" : "") + (a.upLeft ? "LT" : "") + (a.upRight ? "RT" : "");
    };
    EXPECT_EQ(arrows({4, 1}), "T");
    // {4, 2} leads to {3, 3} and {5, 3}. Both lie one row up, the first with a smaller x and the
    // second with a larger one, hence an up-left and an up-right arrow.
    EXPECT_EQ(arrows({4, 2}), "LTRT");
    EXPECT_EQ(arrows({3, 3}), "RT");
    EXPECT_EQ(arrows({5, 3}), "LT");
    EXPECT_EQ(arrows({4, 4}), "");
    // A cell's position is the origin plus its index times size and gap: x = 10 + 4 * (56 + 14) =
    // 290, y = -20 + 2 * (56 + 14) = 120.
    EXPECT_EQ(WorldMapAPos({10, -20}, {56, 56}, {14, 14}, {4, 2}), (eng::Vec2{290, 120}));
}

TEST(BattleWindowRulesTest, ChoosingACellGivesItsDescriptionAndButton) {
    ZDataPersist p = NewAdventure();
    constexpr const char* far = "距离太远：只能前往箭头连着的下一格";
    // The party stands on {4, 1}, whose only connection is {4, 2}, so that is the one cell it can
    // enter. Satiety is the second condition: 10 still pays for the step, 9 does not. A refusal
    // text appears exactly when the cell cannot be entered, while the description depends on the
    // cell alone.
    const struct { Int2 cell; int satiety; const char* label; bool enterable; const char* description; const char* refusal; } cases[] = {
        {{4, 2}, 100, "前往目标点", true, "危险度较低的敌人，报酬也相对较低", ""},
        {{3, 3}, 100, "距离太远", false, "危险度较低的敌人，报酬也相对较低", far},
        {{4, 1}, 100, "已在此处", false, "篝火处可以进行休息(暂无此功能)", "队伍已在此处：请选一个箭头连着的格子"},
        {{5, 3}, 100, "距离太远", false, "危险度较高的敌人，报酬中等", far},
        {{4, 4}, 100, "距离太远", false, "危险度超高的头目，报酬相当丰厚", far},
        {{4, 2}, 10, "前往目标点", true, "危险度较低的敌人，报酬也相对较低", ""},
        {{4, 2}, 9, "饱腹度过低", false, "危险度较低的敌人，报酬也相对较低", "饱腹度过低：每走一格要 10 点饱腹度"},
    };
    for (const auto& c : cases) {
        p.Satiety = c.satiety;
        const WorldCellChoice choice = ChooseWorldCell(p, c.cell);
        EXPECT_TRUE(choice.onMap);
        EXPECT_EQ(choice.buttonLabel, c.label) << c.cell << " " << c.satiety;
        EXPECT_EQ(choice.enterable, c.enterable) << c.cell << " " << c.satiety;
        EXPECT_EQ(choice.description, c.description);
        EXPECT_EQ(choice.refusal, c.refusal) << c.cell << " " << c.satiety;
    }
    // INT_MIN in both components is the "no cell" sentinel. It is written as a subtraction because
    // 2147483648 does not fit in an int, so its negation would not be an int literal.
    const WorldCellChoice none = ChooseWorldCell(p, {-2147483647 - 1, -2147483647 - 1});
    EXPECT_FALSE(none.onMap);
    EXPECT_EQ(none.description, "未选择有效格子");

    // {4, 2} is a valid cell, but without a party cell there are no connections to judge it by.
    // The choice is therefore refused with the same text as an empty selection, and
    // partyCellMissing tells the two apart.
    p.HeroWorldCell = {8, 8}; // the party stands off the map
    p.Satiety = 100;
    const WorldCellChoice lost = ChooseWorldCell(p, {4, 2});
    EXPECT_TRUE(lost.partyCellMissing);
    EXPECT_FALSE(lost.enterable);
    EXPECT_EQ(lost.buttonLabel, "未选择有效格子");
    EXPECT_EQ(lost.refusal, "未选择有效格子");
}

} // namespace
