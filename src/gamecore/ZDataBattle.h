#pragma once
// The battle in progress.
#include <cstdint>
#include <memory>
#include <vector>

#include "gamecore/OrderedMap.h"
#include "gamecore/Types.h"
#include "gamecore/ZDataBCreature.h"

// The battle field: living creatures by cell. Its order is the turn order of
// the enemy round: placement order, kept across moves (remove + add reuses
// the slot), left by the fallen.
using CreatureMap = OrderedMap<Int3, ZCreatureRef>;

struct ZDataBattle {
    bool IsOver = false;          // one side has nobody left; the next round start ends the battle
    ZCreatureRef SelCreature;     // the creature that acts; cleared every round start
    std::int32_t Round = 0;       // rounds started; odd = heroes, even = enemies
    std::int32_t RoundLimit = 8;  // last round without satiety penalty (the level overrides it)
    CreatureMap MapData;          // key == creature's Cell, one creature per cell
    std::vector<std::int32_t> Quests; // battle-quest IDs shown by the battle window
};
