#pragma once
// What a tap or a panel press may start in a battle: which creature may act,
// how far it moves, which skill or bag item it can arm, what the next tap on
// a cell does and whom a skill may hit. The battle window asks these; the
// battle manager carries the answers out.
#include <cstdint>
#include <optional>

#include "battle/BattleRange.h"
#include "config/Tables.h"
#include "gamecore/ZDataBattle.h"
#include "gamecore/ZDataTemp.h"

// The creature's Mobility: its enemy row when its ID is an enemy's, else its hero row.
std::int32_t Mobility(const ZDataBCreature& creature, const cfg::Tables& config);
// The HPMax of its row, by camp: the enemy row for an enemy, else the hero row.
std::int32_t HPMaxOf(const ZDataBCreature& creature, const cfg::Tables& config);

// What selecting a creature by its cell shows. Only the acting camp gets a
// range: the cells it may still move to (range 0 once moved), blocked by the
// other camp. A hero in its round gets none while satiety is 0 or less.
RangeRequest SelectionRange(const ZDataBCreature& creature, std::int32_t round, std::int32_t satiety,
                            const cfg::Tables& config);

// Closing the open action panel of a selected hero that has not moved brings
// its movement range back; none otherwise.
std::optional<RangeRequest> RangeAfterPanelClose(const ZDataBCreature& selected, const cfg::Tables& config);

// Whether the selection still has something to do in this round: a hero
// round, and it has not moved or has SP left.
bool CanStillAct(const ZDataBCreature& creature, std::int32_t round);

// A bag item acts only through the skill row of its own ID.
bool CanUseItem(std::int32_t itemID, const cfg::Tables& config);

// What pressing a skill (`isSkill`) or a bag item arms: the range of its
// targets, the caster's own cell included for a skill. None when it cannot
// be armed (a skill not paid for, CanPay; an item without a skill row); then
// an action armed before stays armed.
std::optional<RangeRequest> ArmRange(const ZDataBCreature& caster, bool isSkill, std::int32_t id, std::int32_t satiety,
                                     const cfg::Tables& config);

// What a tap on a battle cell does: with a selection and the cell in the
// shown range, use the armed action on it, or move there when nothing is
// armed and the cell is free; a tap on a creature selects it; a tap on a
// free cell outside the range drops the selection.
enum class CellTap { UseArmed, Move, Select, Drop };
CellTap DecideCellTap(const ZDataBattle& battle, const ZDataTemp& temp, Int3 cell);

// A skill may hit a creature of the other camp, nothing else.
bool IsSkillTarget(const ZDataBCreature& caster, const ZDataBCreature* onCell);
