#pragma once
// A cell of a tile grid: x to the right, y up, (0, 0) the bottom-left cell of
// a map. Signed 32-bit, so cells left of or below a map are representable.
#include <cstdint>

namespace eng {

struct GridCell {
    std::int32_t x = 0;
    std::int32_t y = 0;
    friend constexpr bool operator==(GridCell, GridCell) = default;
};

} // namespace eng
