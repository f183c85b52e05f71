#pragma once
// The enemy's choices: whom it hits from where it stands, and where it walks.
#include <optional>

#include "battle/BattleRange.h"
#include "gamecore/ZDataBattle.h"
#include "gamecore/ZDataTemp.h"

// The first creature not of the enemy camp on the four neighbours of `cell`,
// in up, right, down, left order; null when none stands there.
ZCreatureRef AdjacentHero(Int3 cell, const CreatureMap& field);

// Where an enemy walks: among the free cells of its movement range, in range
// order, the first with the smallest distance to a hero. Cells the distance
// map lacks (no hero reachable from there) are no candidates. None when no
// hero is on the field or no free cell qualifies.
std::optional<Int3> ChooseDestination(const CellSet& range, const CreatureMap& field, const DistanceMap& distance);
