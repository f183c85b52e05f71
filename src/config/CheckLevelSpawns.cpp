/*
 * Makes one pass over the spawn points of all levels, reporting unknown enemy IDs and counting
 * enemies and hero slots per level file, then reports each level that lacks either. A level with
 * no spawn points in the input gets no entry and so no report.
 */
#include "config/CheckLevelSpawns.h"

#include <map>

#include "config/Tables.h"

namespace cfg {

TableProblems CheckSpawnIDs(const Tables& tables, std::span<const SpawnPoint> spawns) {
    struct LevelCount {
        int enemies = 0;
        int heroSlots = 0;
    };
    TableProblems problems;
    std::map<std::string, LevelCount> levels; // sorted: stable report order
    for (const SpawnPoint& point : spawns) {
        // The entry is created before the ID is judged, so a level whose only point has an unknown
        // ID still reaches the second loop and yields three errors in total.
        LevelCount& count = levels[point.LevelFile];
        // Zero is tested before the table lookup, so it means a hero slot whatever rows the enemy
        // table holds.
        if (point.SpawnID == 0) {
            ++count.heroSlots;
        } else if (tables.TbEnemy().Contains(point.SpawnID)) {
            ++count.enemies;
        } else {
            problems.push_back({TableProblem::Level::Error, point.LevelFile, "object " + std::to_string(point.ObjectIndex),
                                "SpawnID",
                                "enemy " + std::to_string(point.SpawnID) + " is not a row of " +
                                    TableFileName(TbEnemy::Key)});
        }
    }
    for (const auto& [file, count] : levels) {
        if (count.enemies == 0) {
            problems.push_back({TableProblem::Level::Error, file, "", "SpawnID",
                                "no spawn point places an enemy; the battle could never be won"});
        }
        if (count.heroSlots == 0) {
            problems.push_back({TableProblem::Level::Error, file, "", "SpawnID",
                                "no spawn point is a hero slot (SpawnID 0); the battle could never end"});
        }
    }
    return problems;
}

} // namespace cfg
