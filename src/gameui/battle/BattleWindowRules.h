#pragma once
// Rules of the battle window that need no scene: bar widths, label colours and
// texts, the world map's walk and choice, and the merge of a battle's drops.
#include <cstdint>
#include <string>
#include <vector>

#include "gamecore/Types.h"
#include "gamecore/ZDataPersist.h"
#include "gamecore/ZDataWorldCell.h"
#include "engine/core/Math.h"

namespace BattleWindowRules {

// The hero list's HP bar: 73 wide when full. A non-positive maximum gives 0.
float HeroHPBarWidth(std::int32_t hp, std::int32_t hpMax);
// The fill of an HP bar under a creature: 24 wide when full, rounded up so any
// creature with HP left shows at least 1.
float CreatureHPFillWidth(std::int32_t hp, std::int32_t hpMax);
// One pip per skill point: white while k < sp, grey for missing points.
eng::Color4 SPPipColor(int pipIndex, std::int32_t sp);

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

// The first bonfire in map order, else (0, 0).
Int2 WorldMapStart(const WorldCellMap& map);
// Cells reachable from the start along connections, breadth first, each once,
// in drawing order. Empty when the start is not a cell of the map.
std::vector<Int2> WorldMapWalk(const WorldCellMap& map);

struct WorldCellArrows {
    bool up = false, upLeft = false, upRight = false;
};
WorldCellArrows ArrowsOf(const ZDataWorldCell& cell);

inline constexpr std::int32_t kWorldMoveCost = 10;

// What choosing a world cell shows: its description, and for a cell of the
// map the enter button's label and whether it is bright.
struct WorldCellChoice {
    bool onMap = false;
    std::string description;
    std::string buttonLabel;
    std::string refusal; // what a press of the grey enter button says, empty when enterable
    bool enterable = false;
    bool partyCellMissing = false; // the party stands on a cell the map does not have
};
WorldCellChoice ChooseWorldCell(const ZDataPersist& persist, Int2 cell);
// The party may move to `target` now: a cell of the map, linked from the party's cell, and satiety allows it.
bool CanEnterWorldCell(const ZDataPersist& persist, Int2 target);

// Moves the drops into the bag: empty stacks are removed first, then each drop
// adds to the first stack of its item or to a new stack at the end. Counts
// saturate at the 32-bit limit. The drops end empty.
void MergeDropsIntoBag(std::vector<Int2>& bag, std::vector<Int2>& drops);

} // namespace BattleWindowRules
