#pragma once
// Which cells a creature may use: the range flood of the range display, and
// the distance of every cell from the nearest hero that the enemy AI walks by.
#include <cstdint>
#include <functional>
#include <unordered_map>

#include "gamecore/ZDataBattle.h"
#include "gamecore/ZDataTemp.h"

// Whether the battle map has a tile at a cell.
using HasTileFn = std::function<bool(Int3)>;

// What the range display is asked to show: the cells within `range` steps of
// `from`. Range 0 shows nothing and hides the display.
struct RangeRequest {
    Int3 from;
    std::int32_t range = 0;
    bool canSelf = false;       // `from` may be a cell of the range (a skill on oneself)
    Camp blocking = Camp::None; // creatures of this camp are neither entered nor crossed

    friend bool operator==(const RangeRequest&, const RangeRequest&) = default;
};
// Hides the range display.
inline constexpr RangeRequest kNoRange{};

// Fills `out` (cleared first) with every map cell reachable from `from` in
// 1 to `range` steps, in discovery order (level by level, up, right, down,
// left). Creatures of the blocking camp can neither be entered nor crossed;
// other creatures' cells are in the range and crossable. `from` joins only
// when `canSelf` and it is reached back from a neighbour. Range 0 gives
// nothing; a negative range acts as 1.
void FloodRange(CellSet& out, const RangeRequest& request, const HasTileFn& hasTile, const CreatureMap& field);

// Steps from every map cell to the nearest creature not of the enemy camp, over free
// cells and enemies' cells (never through another hero). Empty with no hero.
using DistanceMap = std::unordered_map<Int3, std::int32_t>;
DistanceMap HeroDistances(const CreatureMap& field, const HasTileFn& hasTile);
