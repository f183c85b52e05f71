#pragma once
// What a tactics player reads off the map before acting: whom an armed skill
// hits and what it does to each, and where an enemy can strike next round.
#include <cstdint>
#include <vector>

#include "battle/BattleRange.h"
#include "config/Skill.h"
#include "gamecore/ZDataBattle.h"
#include "gamecore/ZDataTemp.h"

struct TargetPreview {
    Int3 Cell;
    std::int32_t HPChange = 0; // the sum of the skill's HP changes
    bool Falls = false;        // HP would end below 1
};

// The creatures on cells of `range` the skill can be used on (not of the
// caster's camp), in range order, each with its preview. A malformed "HP"
// entry raises EngineError, as using the skill would.
std::vector<TargetPreview> PreviewTargets(const CellSet& range, const CreatureMap& field, Camp casterCamp,
                                          const cfg::Skill& skill);

// An enemy's reach next round: the cells it can stand on (its own cell and
// the free cells of its movement range) and the cells it can hit from them
// (their map neighbours that it cannot stand on), each in discovery order.
struct ThreatArea {
    CellSet Reach;
    CellSet Strike;
};
ThreatArea ThreatOf(const ZDataBCreature& enemy, std::int32_t mobility, const HasTileFn& hasTile,
                    const CreatureMap& field);
