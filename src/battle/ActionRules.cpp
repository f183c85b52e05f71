/*
 * Checks what an action costs, words the refusal, and applies the outcome to the bag or the field.
 * A creature's place is held twice, in its own Cell and as its key in the CreatureMap, so both
 * move functions change the two together. RevertMove makes all its checks through CanRevertMove
 * before it changes anything.
 */
#include "battle/ActionRules.h"

#include <algorithm>

#include "battle/BattleRounds.h"

bool CanPay(std::int32_t sp, std::int32_t satiety, const cfg::Skill& skill) noexcept {
    return satiety > 0 && sp >= skill.SPCost;
}

const char* WhyHeroIsStuck(std::int32_t satiety) noexcept {
    return satiety > 0 ? "" : "饱腹度为0，无法移动或使用技能";
}

bool IsHeroStuck(const ZDataBCreature& selected, std::int32_t round, std::int32_t satiety) noexcept {
    return selected.Camp == Camp::Hero && IsHeroRound(round) && *WhyHeroIsStuck(satiety) != '\0';
}

// The order decides which reason is given: satiety outranks a missing row, and the null test must
// come before SPCost is read.
std::string ArmRefusal(std::int32_t sp, std::int32_t satiety, const cfg::Skill* row) {
    if (satiety <= 0) return WhyHeroIsStuck(satiety);
    if (!row) return "这件物品不能在战斗中使用";
    if (sp < row->SPCost)
        return "技能点不足：需要" + std::to_string(row->SPCost) + "点，现在只有" + std::to_string(std::max(sp, 0)) + "点";
    return "";
}

bool UseUpItem(std::vector<ItemStack>& bag, std::int32_t itemID) {
    const auto stack = std::find_if(bag.begin(), bag.end(), [itemID](const ItemStack& s) { return s.Item == itemID && s.Count > 0; });
    if (stack == bag.end()) return false;
    if (--stack->Count == 0) bag.erase(stack);
    return true;
}

bool MayCommand(const ZDataBCreature* selected, bool hasHeroRow) noexcept {
    return selected && selected->Camp == Camp::Hero && hasHeroRow;
}

// Remove needs the old Cell as its key, so it runs before Cell is overwritten; otherwise the old
// entry would stay on the field.
void CommitMove(CreatureMap& field, const ZCreatureRef& mover, Int3 to) {
    field.Remove(mover->Cell);
    mover->Cell = to;
    mover->IsMoved = true;
    field.Add(to, mover);
}

bool CanRevertMove(const MoveToUndo& move, const CreatureMap& field) {
    if (!move.Hero || move.Hero->Camp != Camp::Hero || !move.Hero->IsMoved || move.Hero->HP < 1) return false;
    const ZCreatureRef* standing = field.Find(move.Hero->Cell);
    // Compares pointers, so an equal creature of another object does not count. A move that ended
    // on its start cell passes although the hero itself occupies From.
    return standing && *standing == move.Hero && (move.From == move.Hero->Cell || !field.Contains(move.From));
}

bool RevertMove(const MoveToUndo& move, CreatureMap& field) {
    if (!CanRevertMove(move, field)) return false;
    field.Remove(move.Hero->Cell);
    move.Hero->Cell = move.From;
    field.Add(move.From, move.Hero);
    move.Hero->IsMoved = false;
    return true;
}
