/*
 * An empty field also counts as a loss, since none_of is true for no elements.
 */
#include "battle/BattleEnd.h"

#include <algorithm>

bool NoHeroStands(const CreatureMap& field) {
    return std::none_of(field.begin(), field.end(),
                        [](const auto& entry) { return entry.second->Camp == Camp::Hero && entry.second->HP >= 1; });
}
