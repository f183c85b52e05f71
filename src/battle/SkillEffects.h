#pragma once
// What a skill does to its target's HP, and when a battle is over.
#include <cstdint>
#include <optional>
#include <vector>

#include "config/Skill.h"
#include "gamecore/ZDataBattle.h"

// The HP changes of the skill's "HP" entries, in entry order; other entries
// change nothing. A malformed "HP" entry raises EngineError naming the skill.
std::vector<std::int32_t> SkillHPChanges(const cfg::Skill& skill);

// HP (or SP) after a change, saturating at the 32-bit limits instead of overflowing.
// Not capped at the row's HPMax: an overheal stays.
std::int32_t AddSaturated(std::int32_t value, std::int64_t change) noexcept;

// The target after all effects: HP below 1 becomes 0. True when it fell.
bool SettleFall(ZDataBCreature& target) noexcept;

// A skill in the order its effects apply: the caster pays the SP cost first
// (it may go below 0: enemies never check it) ...
void PaySkill(ZDataBCreature& caster, const cfg::Skill& skill) noexcept;
// ... and once the skill arrives the target takes its HP changes one after
// another, each saturating, and then a fall is settled. Gives the changes in
// order, one floating number each.
std::vector<std::int32_t> ApplySkillHit(ZDataBCreature& target, const cfg::Skill& skill);

// Which way a caster turns to face its target: true = mirrored (target to its
// left), false = unmirrored (to its right), none = same column, unchanged.
std::optional<bool> FacingMirror(Int3 caster, Int3 target) noexcept;

// Victory when no enemy is left on the field; else defeat when every party
// member (placed in this battle or not) has HP below 1.
enum class BattleOutcome { Running, Victory, Defeat };
BattleOutcome Outcome(const CreatureMap& field, const std::vector<ZCreatureRef>& party);
inline bool IsBattleOver(const CreatureMap& field, const std::vector<ZCreatureRef>& party) {
    return Outcome(field, party) != BattleOutcome::Running;
}
