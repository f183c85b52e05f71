#pragma once
// A creature in or out of battle. Heroes persist between battles; enemies
// live for one battle. Records are shared (party list, battle field,
// selection), always through std::shared_ptr.
#include <cstdint>
#include <memory>

#include "gamecore/Types.h"
#include "gamecore/ZHelper.h"

struct ZDataBCreature {
    ZDataBCreature() = default;
    // A copy would share the GUID that names the creature's scene node.
    ZDataBCreature(const ZDataBCreature&) = delete;
    ZDataBCreature& operator=(const ZDataBCreature&) = delete;

    std::int32_t GUID = ZHelper::GUID(); // identity for the whole run
    std::int32_t ID = 0;                 // row of the hero or the enemy table
    std::int32_t HP = 0;                 // 0 = fallen
    std::int32_t Camp = 0;               // 1 = hero, 2 = enemy
    bool IsMoved = false;                // moved in the current round
    std::int32_t SP = 0;                 // skill points
    Int3 Cell;                           // cell on the battle map
};

using ZCreatureRef = std::shared_ptr<ZDataBCreature>;
