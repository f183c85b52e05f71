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

// Fills `out` (cleared first) with every map cell reachable from `start` in
// 1 to `range` steps, in discovery order (level by level, up, right, down,
// left). Creatures of `blockCamp` (1 or 2; 0 = none) can neither be entered nor
// crossed; other creatures' cells are in the range and crossable. `start`
// joins only when `canSelf` and it is reached back from a neighbour. Range 0
// gives nothing; a negative range acts as 1.
void FloodRange(CellSet& out, Int3 start, std::int32_t range, bool canSelf, std::int32_t blockCamp,
                const HasTileFn& hasTile, const CreatureMap& field);

// Steps from every map cell to the nearest creature not of camp 2, over free
// cells and cells of camp 2 (never through another hero). Empty with no hero.
using DistanceMap = std::unordered_map<Int3, std::int32_t>;
DistanceMap HeroDistances(const CreatureMap& field, const HasTileFn& hasTile);
