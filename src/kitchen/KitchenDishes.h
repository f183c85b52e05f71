#pragma once
// The dish list of a kitchen visit: one entry per dish row, counting what was
// cooked and not dropped.
#include <cstdint>
#include <vector>

#include "gamecore/Types.h"

namespace cfg {
struct Item;
class TbItems;
}

namespace kitchen {

// Accepting a guest starts a new list: every dish row in table order at count
// 0; dishes cooked and never served on an earlier visit are gone.
void ResetDishList(std::vector<ItemStack>& dishList, const cfg::TbItems& items);

// The dish rows the wok may cook, in table order.
std::vector<const cfg::Item*> DishCandidates(const cfg::TbItems& items);

// One more of the dish: its entry counts up (saturating), or a new entry at
// the end when the list has none (cooked before any guest was accepted).
void CountCooked(std::vector<ItemStack>& dishList, std::int32_t dishID);

// Drops one of the dish at `index`; false, nothing changed, when there is
// none there.
bool DropOne(std::vector<ItemStack>& dishList, std::int32_t index);

} // namespace kitchen
