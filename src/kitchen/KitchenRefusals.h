#pragma once
// Why the kitchen refuses a tap, as the short line the toast shows; empty
// when the tap goes ahead. Each rule looks at the same records as the action
// it guards, so the line never disagrees with what the tap would have done.
#include <cstdint>
#include <string>
#include <vector>

#include "gamecore/Types.h"

namespace cfg {
struct Item;
class TbItems;
}

namespace kitchen {

// Buying the missing units of an ingredient for `cost`.
std::string BuyRefusal(std::int32_t money, std::int64_t cost);

// One unit of `itemID` onto the board.
std::string BoardAddRefusal(const std::vector<std::int32_t>& board, const std::vector<ItemStack>& bag, std::int32_t itemID);

// Filling the board with `dish`'s recipe: what lies on the board goes back
// into the bag first, so it counts as held.
std::string AutoFillRefusal(const cfg::Item& dish, const std::vector<std::int32_t>& board, const std::vector<ItemStack>& bag,
                            const cfg::TbItems& items);

// Cooking what lies on the board.
std::string CookRefusal(const std::vector<std::int32_t>& board);

// Serving: a guest must have been accepted.
std::string ServeRefusal(bool guestAccepted);

} // namespace kitchen
