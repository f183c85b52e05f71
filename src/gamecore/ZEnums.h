#pragma once
// Enumerations stored in the game state records.
#include <cstdint>

// Facing of a creature placed on the battle map; only Left mirrors the sprite.
enum class ZEnumFaceTo : std::int32_t {
    None = 0,
    Up = 1,
    Right = 2,
    Down = 3,
    Left = 4,
};

// What a world-map cell holds.
enum class ZEnumWorldCellType : std::int32_t {
    None = 0,
    Bonfire = 1,    // resting place, start cell of a new adventure
    Enemy = 2,      // ordinary enemy: low danger, low reward
    EnemyElite = 3, // higher danger, medium reward
    EnemyBoss = 4,  // very high danger, rich reward
    Event = 5,      // no cell of a new adventure has it
    Shop = 6,       // no cell of a new adventure has it
};
