#pragma once
// Checks the spawn points of battle levels against the enemy table. The
// level loader gathers the points; this only judges them.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "config/TableProblem.h"

namespace cfg {

class Tables;

struct SpawnPoint {
    std::string LevelFile;   // e.g. "Levels/100001.tmj"
    std::size_t ObjectIndex; // position among the level's spawn points, in child order
    std::int32_t SpawnID;    // 0 = hero slot, else an enemy ID
};

// Errors: a non-zero SpawnID that is not an enemy row; a level (all points
// with the same LevelFile) without an enemy or without a hero slot, whose
// battle could never end.
TableProblems CheckSpawnIDs(const Tables& tables, std::span<const SpawnPoint> spawns);

} // namespace cfg
