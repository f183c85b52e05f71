/*
 * Works out previews without touching the creatures' records. PreviewTargets replays a skill's
 * changes on a copy of HP, and ThreatOf floods the enemy's movement and then looks one cell around
 * it.
 */
#include "battle/TargetInfo.h"

#include "battle/SkillEffects.h"
#include "battle/ZPathFinding.h"

std::vector<TargetPreview> PreviewTargets(const CellSet& range, const CreatureMap& field, Camp casterCamp,
                                          const cfg::Skill& skill) {
    std::vector<TargetPreview> targets;
    const std::vector<std::int32_t> changes = SkillHPChanges(skill);
    for (const Int3& cell : range) {
        const ZCreatureRef* c = field.Find(cell);
        if (!c || (*c)->Camp == casterCamp) continue;
        // Two sums run side by side: HP 5 with changes -8 and +4 gives a total of -4 and an HP of
        // 1, so Falls is false.
        std::int32_t hp = (*c)->HP, total = 0;
        for (const std::int32_t change : changes) {
            hp = AddSaturated(hp, change);
            total = AddSaturated(total, change);
        }
        targets.push_back({cell, total, hp < 1});
    }
    return targets;
}

ThreatArea ThreatOf(const ZDataBCreature& enemy, std::int32_t mobility, const HasTileFn& hasTile,
                    const CreatureMap& field) {
    ThreatArea threat;
    CellSet range;
    FloodRange(range, {enemy.Cell, mobility, false, Opponent(enemy.Camp)}, hasTile, field);
    threat.Reach.Add(enemy.Cell);
    // Cells held by a creature are no place to stop, but they can still enter Strike below as
    // neighbours.
    for (const Int3& cell : range)
        if (!field.Contains(cell)) threat.Reach.Add(cell);
    for (const Int3& from : threat.Reach)
        for (const Int3& dir : ZPathFinding::Dir4) {
            const Int3 cell = from + dir;
            if (hasTile(cell) && !threat.Reach.Contains(cell) && !threat.Strike.Contains(cell)) threat.Strike.Add(cell);
        }
    return threat;
}
