#pragma once
// The enemy's choices: whom it hits from where it stands, with what, and where it walks.
#include <cstdint>
#include <optional>

#include "battle/BattleRange.h"
#include "config/Tables.h"
#include "gamecore/ZDataBattle.h"
#include "gamecore/ZDataTemp.h"

// The first creature not of the enemy camp on the four neighbours of `cell`,
// in up, right, down, left order; null when none stands there.
ZCreatureRef AdjacentHero(Int3 cell, const CreatureMap& field);

// The skill a creature strikes with on its own: the first of its row, looked
// up in the enemy table before the hero table. EngineError naming the
// creature when that row has no skill; ConfigLookupError when neither table
// has the row.
std::int32_t AttackSkill(const ZDataBCreature& attacker, const cfg::Tables& config);

// Where an enemy walks: among the free cells of its movement range, in range
// order, the first with the smallest distance to a hero. Cells the distance
// map lacks (no hero reachable from there) are no candidates. None when no
// hero is on the field or no free cell qualifies.
std::optional<Int3> ChooseDestination(const CellSet& range, const CreatureMap& field, const DistanceMap& distance);
