#pragma once
// How the battle window presents the battle, without a scene: bar widths,
// label colours and texts, where world-map cells sit and what choosing one
// says. The game's rules themselves live in src/battle.
#include <cstdint>
#include <string>
#include <vector>

#include "battle/SkillEffects.h"
#include "battle/WorldMap.h"
#include "gamecore/Types.h"
#include "gamecore/ZDataPersist.h"
#include "gamecore/ZDataWorldCell.h"
#include "engine/core/Math.h"

namespace BattleWindowRules {

// The hero list's HP bar: 73 wide when full, never wider (HP healed past the
// maximum) nor below 0. A non-positive maximum gives 0.
float HeroHPBarWidth(std::int32_t hp, std::int32_t hpMax);
// The fill of an HP bar under a creature: 24 wide when full, never wider,
// rounded up so any creature with HP left shows at least 1.
float CreatureHPFillWidth(std::int32_t hp, std::int32_t hpMax);
// One pip per skill point: white while k < sp, grey for missing points; all
// dimmed for a fallen hero.
eng::Color4 SPPipColor(int pipIndex, std::int32_t sp, bool fallen);

// Where the i-th of several numbers from one action rises: each starts this
// much higher and this many seconds later than the one before, so each can be read.
struct NumberStagger {
    float rise = 0;
    float delay = 0;
};
NumberStagger FloatingNumStagger(int index, float tweenDuration);

eng::Color4 SatietyColor(std::int32_t satiety);
std::string SatietyText(std::int32_t satiety);
// "回合:3/14"; a round past the limit shows its number in red.
std::string RoundText(std::int32_t round, std::int32_t roundLimit);
// Damage and a change of 0 are red, healing green.
eng::Color4 FloatingNumColor(std::int32_t num);

// The i-th drop of the result panel starts to pop in this many seconds after the first.
float DropPopInDelay(int index, float tweenDuration);

// Anchored position of a world-map cell from the reference grid's first child,
// cell size and spacing.
eng::Vec2 WorldMapAPos(eng::Vec2 firstChild, eng::Vec2 cellSize, eng::Vec2 spacing, Int2 cell);

struct WorldCellArrows {
    bool up = false, upLeft = false, upRight = false;
};
WorldCellArrows ArrowsOf(const ZDataWorldCell& cell);

// What choosing a world cell shows: its description, and for a cell of the
// map the enter button's label and whether it is bright (JudgeWorldCell).
struct WorldCellChoice {
    bool onMap = false;
    std::string description;
    std::string buttonLabel;
    std::string refusal; // what a press of the grey enter button says, empty when enterable
    bool enterable = false;
    bool partyCellMissing = false; // the party stands on a cell the map does not have
};
WorldCellChoice ChooseWorldCell(const ZDataPersist& persist, Int2 cell);

// The result panel's title: "胜利" for a victory, "战败" otherwise.
std::string ResultTitle(BattleOutcome outcome);

} // namespace BattleWindowRules
