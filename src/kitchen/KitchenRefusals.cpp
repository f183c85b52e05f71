/*
 * Checks money, bag and board without changing them and returns the text of the first obstacle, or
 * an empty string when there is none. Callers can therefore test for an empty result before they
 * act.
 */
#include "kitchen/KitchenRefusals.h"

#include <algorithm>

#include "config/Item.h"
#include "config/Tables.h"
#include "kitchen/KitchenStock.h"

namespace kitchen {

std::string BuyRefusal(std::int32_t money, std::int64_t cost) {
    if (money >= cost) return {};
    return "钱不够：还差 " + std::to_string(cost - money);
}

std::string BoardAddRefusal(const std::vector<std::int32_t>& board, const std::vector<ItemStack>& bag, std::int32_t itemID) {
    const auto stack = FindStack(bag, itemID);
    if (!stack || bag[*stack].Count <= 0) return "背包里没有这样食材了";
    // A 0 on the board is a free place. The board may also be shorter than kBoardPlaces, in which
    // case it can still grow, so both tests must fail before it counts as full.
    const bool freePlace = std::find(board.begin(), board.end(), 0) != board.end();
    if (!freePlace && board.size() >= kBoardPlaces)
        return "砧板已满：最多放 " + std::to_string(kBoardPlaces) + " 样，点砧板上的食材可以拿回";
    return {};
}

// Stops at the first ingredient that is short. With 3 needed, 1 in the bag and 1 on the board, the
// message asks for 3 - 2 = 1 more.
std::string AutoFillRefusal(const cfg::Item& dish, const std::vector<std::int32_t>& board, const std::vector<ItemStack>& bag,
                            const cfg::TbItems& items) {
    for (std::size_t j = 0; j < dish.Recipe.size(); ++j) {
        const cfg::RecipeEntry need = dish.Ingredient(j);
        const auto stack = FindStack(bag, need.ItemID);
        // Zeros on the board are free places, so counting them for ID 0 would report units that
        // are not there.
        const std::int64_t onBoard = need.ItemID == 0 ? 0 : std::count(board.begin(), board.end(), need.ItemID);
        const std::int64_t have = (stack ? bag[*stack].Count : 0) + onBoard;
        if (have >= need.Count) continue;
        const std::string name = items.Contains(need.ItemID) ? items[need.ItemID].Name : "食材";
        return "背包里缺少" + name + " ×" + std::to_string(need.Count - have) + "：点配方里的这一行可以买";
    }
    return {};
}

std::string CookRefusal(const std::vector<std::int32_t>& board) {
    if (std::any_of(board.begin(), board.end(), [](std::int32_t id) { return id != 0; })) return {};
    return "砧板上还没有食材：点菜品的大图标，按配方摆上砧板";
}

std::string ServeRefusal(bool guestAccepted) {
    if (guestAccepted) return {};
    return "请先挑选一位客人并点“接待”";
}

} // namespace kitchen
