#pragma once
// What a hero's action needs and leaves behind: paying for a skill or a bag
// item, the bag stack an item comes from, whom the player commands, and taking
// a move back.
#include <cstdint>
#include <string>
#include <vector>

#include "config/Skill.h"
#include "gamecore/Types.h"
#include "gamecore/ZDataBattle.h"

// A skill, or a bag item through the skill row of its ID, can be paid for:
// satiety above 0 and at least its SP cost.
bool CanPay(std::int32_t sp, std::int32_t satiety, const cfg::Skill& skill) noexcept;

// Why a selected hero cannot move or use skills in its round; empty when it can.
const char* WhyHeroIsStuck(std::int32_t satiety) noexcept;
// A hero selected in its own round that can neither move nor use skills.
bool IsHeroStuck(const ZDataBCreature& selected, std::int32_t round, std::int32_t satiety) noexcept;

// Why pressing a skill, or a bag item through `row` (its skill row; none: the
// item has no battle use), arms nothing: satiety 0 (WhyHeroIsStuck), no battle
// use, or too few SP. Empty when it can be paid.
std::string ArmRefusal(std::int32_t sp, std::int32_t satiety, const cfg::Skill* row);

// One of the item is used up: its first stack with a positive count loses one
// and is removed at 0. False, and the bag unchanged, when the bag has none.
bool UseUpItem(std::vector<ItemStack>& bag, std::int32_t itemID);

// The player commands heroes only: the skills and bag panels open for a
// selected hero (camp Hero) that has a hero row.
bool MayCommand(const ZDataBCreature* selected, bool hasHeroRow) noexcept;

// A move arrives: the mover stands on `to` on the field and has moved this round.
void CommitMove(CreatureMap& field, const ZCreatureRef& mover, Int3 to);

// Where a hero stood before its move this round, while it can still be taken back.
struct MoveToUndo {
    ZCreatureRef Hero;
    Int3 From;
};

// The move can be taken back: a hero (never an enemy) has moved, stands on the field where
// the move left it, and its start cell is free again.
bool CanRevertMove(const MoveToUndo& move, const CreatureMap& field);
// Takes the hero back to its start cell and clears IsMoved; false and no
// change when CanRevertMove is false.
bool RevertMove(const MoveToUndo& move, CreatureMap& field);
