/*
 * Turns a skill's effect entries into HP changes, applies them and decides whether the battle has
 * ended. PaySkill and ApplySkillHit are separate steps so that an animation can run between them.
 * Both go through AddSaturated, and ApplySkillHit leaves HP at 0 or more through SettleFall.
 */
#include "battle/SkillEffects.h"

#include <algorithm>
#include <limits>

#include "config/SkillEffect.h"
#include "engine/Errors.h"

std::vector<std::int32_t> SkillHPChanges(const cfg::Skill& skill) {
    std::vector<std::int32_t> changes;
    for (const std::string& entry : skill.Effect) {
        const cfg::SkillEffect effect = cfg::ParseSkillEffect(entry);
        if (effect.What == cfg::SkillEffect::Kind::Malformed)
            throw eng::EngineError("skill " + std::to_string(skill.ID) + ": effect \"" + entry + "\": " + effect.Problem);
        if (effect.What == cfg::SkillEffect::Kind::HPChange) changes.push_back(effect.HPDelta);
    }
    return changes;
}

std::int32_t AddSaturated(std::int32_t value, std::int64_t change) noexcept {
    // The change is first held within 2^40 either way, so the 64-bit sum cannot overflow, yet it
    // still reaches past both 32-bit limits: 2147483647 plus 1 stays 2147483647.
    const std::int64_t sum = std::int64_t{value} + std::clamp<std::int64_t>(change, -(std::int64_t{1} << 40), std::int64_t{1} << 40);
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

bool SettleFall(ZDataBCreature& target) noexcept {
    if (target.HP >= 1) return false;
    target.HP = 0;
    return true;
}

void PaySkill(ZDataBCreature& caster, const cfg::Skill& skill) noexcept {
    caster.SP = AddSaturated(caster.SP, -std::int64_t{skill.SPCost});
}

std::vector<std::int32_t> ApplySkillHit(ZDataBCreature& target, const cfg::Skill& skill) {
    // The whole list is parsed before HP is touched, so a malformed entry throws with the target
    // unchanged.
    const std::vector<std::int32_t> changes = SkillHPChanges(skill);
    // HP may dip below 1 between entries: 5 with changes -8 and +4 goes to -3, then 1, and the
    // target stands.
    for (const std::int32_t change : changes) target.HP = AddSaturated(target.HP, change);
    SettleFall(target);
    return changes;
}

std::optional<bool> FacingMirror(Int3 caster, Int3 target) noexcept {
    if (caster.x < target.x) return false;
    if (caster.x > target.x) return true;
    return std::nullopt;
}

BattleOutcome Outcome(const CreatureMap& field, const std::vector<ZCreatureRef>& party) {
    const bool enemyLeft =
        std::any_of(field.begin(), field.end(), [](const auto& entry) { return entry.second->Camp == Camp::Enemy; });
    if (!enemyLeft) return BattleOutcome::Victory;
    // An empty party counts as wiped out, since all_of is true for an empty range.
    const bool wipedOut = std::all_of(party.begin(), party.end(), [](const ZCreatureRef& h) { return h->HP < 1; });
    return wipedOut ? BattleOutcome::Defeat : BattleOutcome::Running;
}
