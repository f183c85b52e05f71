#pragma once
// A creature in or out of battle. Heroes persist between battles; enemies
// live for one battle. Records are shared (party list, battle field,
// selection), always through std::shared_ptr.
#include <cstdint>
#include <memory>

#include "gamecore/Types.h"
#include "gamecore/ZHelper.h"

// The side a creature fights on; the dump stores it as 1 or 2.
enum class Camp : std::int32_t { None = 0, Hero = 1, Enemy = 2 };

// The camp a creature of `camp` fights against.
constexpr Camp Opponent(Camp camp) noexcept {
    return camp == Camp::Hero ? Camp::Enemy : camp == Camp::Enemy ? Camp::Hero : Camp::None;
}

struct ZDataBCreature {
    ZDataBCreature() = default;
    // A copy would share the GUID that names the creature's scene node.
    ZDataBCreature(const ZDataBCreature&) = delete;
    ZDataBCreature& operator=(const ZDataBCreature&) = delete;

    std::int32_t GUID = ZHelper::GUID(); // identity for the whole run
    std::int32_t ID = 0;                 // row of the hero or the enemy table
    std::int32_t HP = 0;                 // 0 = fallen
    ::Camp Camp = ::Camp::None;
    bool IsMoved = false;                // moved in the current round
    std::int32_t SP = 0;                 // skill points
    Int3 Cell;                           // cell on the battle map
};

using ZCreatureRef = std::shared_ptr<ZDataBCreature>;
