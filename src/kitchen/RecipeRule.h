#pragma once
// Which dish comes out of the wok for what lies on the cutting board.
#include <cstdint>
#include <vector>

#include "config/Item.h"

namespace kitchen {

// `board` holds the item IDs on the board (empty places already removed);
// `dishes` are the candidate dish rows in table order. Among the dishes whose
// every recipe entry is covered, the one needing the most units wins (the
// earlier on a tie); a board item its recipe does not name spoils it. No
// winner gives cfg::FailedDishID. An empty recipe never qualifies.
std::int32_t ChooseDish(const std::vector<std::int32_t>& board, const std::vector<const cfg::Item*>& dishes);

} // namespace kitchen
