#pragma once
// Money of the kitchen: the serving reward, sales and purchases. Money is a
// 32-bit signed number; every sum here is taken wider and saturates, so no
// amount ever wraps around.
#include <cstdint>
#include <vector>

#include "gamecore/Types.h"

namespace cfg {
struct Guest;
struct RecipeEntry;
class TbItems;
}

namespace kitchen {

struct DishTotals {
    std::int64_t Satiety = 0;
    std::int64_t Rarity = 0;
};

// Sum of the dishes' satiety and rarity times their cooked counts.
DishTotals SumDishes(const std::vector<ItemStack>& dishList, const cfg::TbItems& items);

// floor((S / demand S + R / demand R) * (BaseReward / 2)) in 32-bit floats;
// the floored value is clamped to the 32-bit range. A zero demand adds nothing.
std::int32_t ServeReward(const DishTotals& totals, const cfg::Guest& guest);

// What serving now brings: the reward of the cooked dishes in `dishList`, or 0
// once this guest has paid. The guest bar previews it; the payout pays it.
std::int32_t ServePayout(const std::vector<ItemStack>& dishList, const cfg::TbItems& items, const cfg::Guest& guest, bool paid);

// money + amount, held inside the 32-bit range.
std::int32_t AddMoney(std::int32_t money, std::int64_t amount);

// What the missing units of an ingredient cost: price * (need - have), 0 when none is missing.
std::int64_t PurchaseCost(std::int32_t price, std::int32_t need, std::int32_t have);

// What buying the bag's missing units of a recipe entry costs (PurchaseCost
// against the units held); 0 for the "any ingredient" entry (ID 0).
std::int64_t MissingCost(const std::vector<ItemStack>& bag, const cfg::RecipeEntry& need, const cfg::TbItems& items);

// Buys what the bag lacks of a recipe entry: the money pays PurchaseCost (it
// may be spent to exactly 0) and the item's first stack holds the entry's
// count afterwards (a new stack at the end when there is none). False, and
// nothing changed, for the "any ingredient" entry (ID 0) or when the money
// falls short.
bool BuyMissing(std::vector<ItemStack>& bag, std::int32_t& money, const cfg::RecipeEntry& need, const cfg::TbItems& items);

// Sells one unit of the stack at `index` for the item's price; false, and
// nothing changed, when the stack is missing or empty.
bool SellOne(std::vector<ItemStack>& bag, std::int32_t index, std::int32_t& money, const cfg::TbItems& items);

} // namespace kitchen
