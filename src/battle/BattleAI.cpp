/*
 * Reads the field, the tables and the distance map to answer one enemy's questions, and changes
 * none of them. ChooseDestination combines the cells the enemy may enter with the distances
 * HeroDistances has filled in.
 */
#include "battle/BattleAI.h"

#include "battle/ZPathFinding.h"
#include "engine/Errors.h"

ZCreatureRef AdjacentHero(Int3 cell, const CreatureMap& field) {
    for (const Int3& dir : ZPathFinding::Dir4)
        if (const ZCreatureRef* c = field.Find(cell + dir); c && (*c)->Camp != Camp::Enemy) return *c;
    return nullptr;
}

std::int32_t AttackSkill(const ZDataBCreature& attacker, const cfg::Tables& config) {
    const std::vector<std::int32_t>& skills = config.TbEnemy().Contains(attacker.ID) ? config.TbEnemy()[attacker.ID].Skills
                                                                                     : config.TbHero()[attacker.ID].Skills;
    // Without this check front() on an empty list would be undefined behaviour.
    if (skills.empty()) throw eng::EngineError("creature " + std::to_string(attacker.ID) + " has no skill to attack with");
    return skills.front();
}

std::optional<Int3> ChooseDestination(const CellSet& range, const CreatureMap& field, const DistanceMap& distance) {
    if (distance.Empty()) return std::nullopt;
    std::optional<Int3> best;
    std::int32_t bestDistance = 0;
    for (const Int3& cell : range) {
        if (field.Contains(cell)) continue;
        const std::optional<std::int32_t> steps = distance.Find(cell);
        if (!steps) continue;
        // The strict comparison keeps the earlier cell on a tie: with distances 4, 2, 2 in range
        // order the second cell wins.
        if (!best || *steps < bestDistance) {
            best = cell;
            bestDistance = *steps;
        }
    }
    return best;
}
