/*
 * Keeps the tally of cooked dishes as {dish ID, count} entries. A reset lists each dish row at 0,
 * cooking raises a count and dropping lowers it, but neither removes an entry, so indexes into the
 * list stay valid between resets.
 */
#include "kitchen/KitchenDishes.h"

#include <algorithm>
#include <limits>

#include "config/Tables.h"
#include "gamecore/Saturating.h"

namespace kitchen {

void ResetDishList(std::vector<ItemStack>& dishList, const cfg::TbItems& items) {
    dishList.clear();
    for (const cfg::Item* dish : DishCandidates(items)) dishList.push_back({dish->ID, 0});
}

// The pointers refer to rows owned by the table and must not outlive it.
std::vector<const cfg::Item*> DishCandidates(const cfg::TbItems& items) {
    std::vector<const cfg::Item*> dishes;
    for (const auto& row : items.DataList())
        if (row->IsDish) dishes.push_back(row.get());
    return dishes;
}

void CountCooked(std::vector<ItemStack>& dishList, std::int32_t dishID) {
    auto entry = std::find_if(dishList.begin(), dishList.end(), [dishID](const ItemStack& e) { return e.Item == dishID; });
    if (entry == dishList.end()) dishList.push_back({dishID, 1});
    else entry->Count = SaturatingAdd(entry->Count, 1);
}

bool DropOne(std::vector<ItemStack>& dishList, std::int32_t index) {
    if (index < 0 || static_cast<std::size_t>(index) >= dishList.size()) return false;
    ItemStack& entry = dishList[static_cast<std::size_t>(index)];
    // A listed dish at 0 has nothing to drop, and this test keeps counts from going negative.
    if (entry.Count <= 0) return false;
    --entry.Count;
    return true;
}

} // namespace kitchen
