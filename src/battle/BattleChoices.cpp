/*
 * Turns the state of a battle into answers without changing it: ranges come back as a
 * RangeRequest, which FloodRange can turn into cells, and taps as a CellTap. Selecting, arming and
 * tapping share the rules of ActionRules and BattleRounds, so payment and turn order are judged
 * alike everywhere.
 */
#include "battle/BattleChoices.h"

#include "battle/ActionRules.h"
#include "battle/BattleRounds.h"

// The Contains test comes first because indexing a table with an ID it lacks throws.
std::int32_t Mobility(const ZDataBCreature& creature, const cfg::Tables& config) {
    return config.TbEnemy().Contains(creature.ID) ? config.TbEnemy()[creature.ID].Mobility
                                                  : config.TbHero()[creature.ID].Mobility;
}

std::int32_t HPMaxOf(const ZDataBCreature& creature, const cfg::Tables& config) {
    return creature.Camp == Camp::Enemy ? config.TbEnemy()[creature.ID].HPMax : config.TbHero()[creature.ID].HPMax;
}

RangeRequest SelectionRange(const ZDataBCreature& creature, std::int32_t round, std::int32_t satiety,
                            const cfg::Tables& config) {
    if (creature.Camp != ActingCamp(round)) return kNoRange;
    const std::int32_t mobility = Mobility(creature, config);
    if (IsHeroRound(round) && satiety <= 0) return kNoRange;
    // A creature that has moved gets a request with range 0, for which FloodRange leaves no cells,
    // while the request still carries its cell.
    return {creature.Cell, creature.IsMoved ? 0 : mobility, false, Opponent(creature.Camp)};
}

std::optional<RangeRequest> RangeAfterPanelClose(const ZDataBCreature& selected, const cfg::Tables& config) {
    if (selected.IsMoved || !config.TbHero().Contains(selected.ID)) return std::nullopt;
    return RangeRequest{selected.Cell, config.TbHero()[selected.ID].Mobility, false, Camp::Enemy};
}

// One SP is enough here, whatever the skills cost, so true does not promise that any skill can be
// paid for.
bool CanStillAct(const ZDataBCreature& creature, std::int32_t round) {
    return IsHeroRound(round) && (!creature.IsMoved || creature.SP >= 1);
}

bool CanUseItem(std::int32_t itemID, const cfg::Tables& config) { return config.TbSkills().Contains(itemID); }

std::optional<RangeRequest> ArmRange(const ZDataBCreature& caster, bool isSkill, std::int32_t id, std::int32_t satiety,
                                     const cfg::Tables& config) {
    if (isSkill) {
        const cfg::Skill& skill = config.TbSkills()[id];
        if (!CanPay(caster.SP, satiety, skill)) return std::nullopt;
        return RangeRequest{caster.Cell, skill.UseRange, true, Camp::None, RangeUse::Strike};
    }
    // A bag item costs what the skill row of its ID costs, as a skill does.
    if (!CanUseItem(id, config) || !CanPay(caster.SP, satiety, config.TbSkills()[id])) return std::nullopt;
    return RangeRequest{caster.Cell, config.TbItems()[id].UseRange, false, Camp::None, RangeUse::Strike};
}

CellTap DecideCellTap(const ZDataBattle& battle, const ZDataTemp& temp, Int3 cell) {
    const bool occupied = battle.MapData.Contains(cell);
    // Without a selection the shown cells are ignored, and the tap is judged by occupancy alone.
    if (battle.SelCreature && temp.ActionCells.Contains(cell)) {
        // Tested before occupancy, so an armed action is used on an empty cell of the range too;
        // whether it hits anyone is for IsSkillTarget.
        if (temp.ActionID != 0) return CellTap::UseArmed;
        if (!occupied) return CellTap::Move;
    } else if (!occupied) {
        return CellTap::Drop;
    }
    // Reached for occupied cells only: one in the range with nothing armed, or one outside it.
    return CellTap::Select;
}

bool IsSkillTarget(const ZDataBCreature& caster, const ZDataBCreature* onCell) {
    return onCell && onCell->Camp != caster.Camp;
}
