#pragma once
// The world map between battles: which cells it shows, which cell the party
// may move to and what a move costs.
#include <cstdint>
#include <vector>

#include "gamecore/ZDataPersist.h"
#include "gamecore/ZDataWorldCell.h"

inline constexpr std::int32_t kWorldMoveCost = 10;

// The first bonfire in map order, else (0, 0).
Int2 WorldMapStart(const WorldCellMap& map);
// Cells reachable from the start along connections, breadth first, each once,
// in drawing order. Empty when the start is not a cell of the map.
std::vector<Int2> WorldMapWalk(const WorldCellMap& map);

// Whether the party's cell has a connection to `target`.
bool IsLinkedFromParty(const ZDataPersist& persist, Int2 target);

// What choosing a world cell means for a move, in the order it is decided.
enum class WorldCellVerdict {
    OffMap,      // no cell of the map
    PartyLost,   // the party stands on a cell the map does not have
    Here,        // the party's own cell
    Hungry,      // satiety below the move's cost
    TooFar,      // no connection from the party's cell
    Reachable,
};
WorldCellVerdict JudgeWorldCell(const ZDataPersist& persist, Int2 cell);

// The party may move to `target` now: a cell of the map, linked from the
// party's cell, and satiety pays for it.
bool CanEnterWorldCell(const ZDataPersist& persist, Int2 target);
// The party stands on `target`, remembering where it came from.
void MoveParty(ZDataPersist& persist, Int2 target);
// The move is paid once its battle has loaded.
void PayWorldMove(ZDataPersist& persist);
