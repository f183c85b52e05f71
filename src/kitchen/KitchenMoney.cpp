/*
 * Works out serving rewards, purchase costs and sale income, and applies purchases and sales to
 * the caller's bag and money. Serving goes from SumDishes through ServeReward to ServePayout;
 * buying goes from MissingCost through PurchaseCost to BuyMissing. Changes to money go through
 * AddMoney so that they saturate, and the buying and selling functions make their checks before
 * they change anything.
 */
#include "kitchen/KitchenMoney.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "config/Guest.h"
#include "config/Tables.h"
#include "gamecore/Saturating.h"
#include "kitchen/KitchenStock.h"

namespace kitchen {

DishTotals SumDishes(const std::vector<ItemStack>& dishList, const cfg::TbItems& items) {
    DishTotals totals;
    for (const ItemStack& entry : dishList) {
        if (entry.Count <= 0) continue;
        const cfg::Item& dish = items[entry.Item];
        // One factor is widened first, so the product is computed in 64 bits and not in 32.
        totals.Satiety += std::int64_t{dish.Satiety} * entry.Count;
        totals.Rarity += std::int64_t{dish.Rarity} * entry.Count;
    }
    return totals;
}

// With BaseReward 101, demands of 10 and 5 and totals of 15 and 5, half is 50 (integer division),
// the share is 1.5 + 1 = 2.5 and the reward is 125.
std::int32_t ServeReward(const DishTotals& totals, const cfg::Guest& guest) {
    const std::int32_t half = guest.BaseReward / 2;
    float share = 0;
    if (guest.Satiety != 0) share += static_cast<float>(totals.Satiety) / static_cast<float>(guest.Satiety);
    if (guest.Rarity != 0) share += static_cast<float>(totals.Rarity) / static_cast<float>(guest.Rarity);
    const float reward = std::floor(share * static_cast<float>(half));
    // float -> int is undefined outside the target range: clamp first.
    constexpr float kTop = 2147483648.0f; // 2^31, exact in float
    if (std::isnan(reward)) return 0;
    // The maximum int32 is not exact in float, so the test is against 2^31 with >=.
    if (reward >= kTop) return std::numeric_limits<std::int32_t>::max();
    if (reward < -kTop) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(reward);
}

std::int32_t ServePayout(const std::vector<ItemStack>& dishList, const cfg::TbItems& items, const cfg::Guest& guest, bool paid) {
    return paid ? 0 : ServeReward(SumDishes(dishList, items), guest);
}

std::int32_t AddMoney(std::int32_t money, std::int64_t amount) { return SaturatingAdd(money, amount); }

std::int64_t PurchaseCost(std::int32_t price, std::int32_t need, std::int32_t have) {
    const std::int64_t missing = std::int64_t{need} - have;
    if (missing <= 0) return 0;
    return std::int64_t{price} * missing; // |price| < 2^31, missing < 2^32: fits 64 bits
}

std::int64_t MissingCost(const std::vector<ItemStack>& bag, const cfg::RecipeEntry& need, const cfg::TbItems& items) {
    if (need.ItemID == 0) return 0;
    const auto stack = FindStack(bag, need.ItemID);
    return PurchaseCost(items[need.ItemID].Price, need.Count, stack ? bag[*stack].Count : 0);
}

bool BuyMissing(std::vector<ItemStack>& bag, std::int32_t& money, const cfg::RecipeEntry& need, const cfg::TbItems& items) {
    if (need.ItemID == 0) return false;
    const auto stack = FindStack(bag, need.ItemID);
    const std::int64_t cost = MissingCost(bag, need, items);
    if (money < cost) return false;
    money = AddMoney(money, -cost);
    // The index found above is still good, because computing the cost does not alter the bag.
    if (stack) bag[*stack] = {need.ItemID, need.Count};
    else bag.push_back({need.ItemID, need.Count});
    return true;
}

bool SellOne(std::vector<ItemStack>& bag, std::int32_t index, std::int32_t& money, const cfg::TbItems& items) {
    if (index < 0 || static_cast<std::size_t>(index) >= bag.size()) return false;
    ItemStack& stack = bag[static_cast<std::size_t>(index)];
    if (stack.Count <= 0) return false;
    // A stack sold down to 0 stays in the bag, so the index remains valid and SellSelected can
    // read the count afterwards.
    --stack.Count;
    money = AddMoney(money, items[stack.Item].Price);
    return true;
}

} // namespace kitchen
