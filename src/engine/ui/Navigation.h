#pragma once
// Keyboard navigation: the inputs and the geometry that picks the next control.
// Positions are output pixels, x right and y down.
#include <cstddef>
#include <optional>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

// Next and Previous (Tab, Shift+Tab) walk the controls in reading order.
// Cancel is the back key (Escape) and Drop the secondary button (a right
// click): both go to listeners, not to a control.
enum class NavigationInput { Up, Down, Left, Right, Next, Previous, Submit, Cancel, Drop };

constexpr bool IsArrow(NavigationInput in) noexcept {
    return in == NavigationInput::Up || in == NavigationInput::Down || in == NavigationInput::Left ||
           in == NavigationInput::Right;
}

// Reading order: rows top to bottom, each left to right. Centres less than
// `rowTolerance` below a row's first one belong to that row.
std::vector<std::size_t> ReadingOrder(const std::vector<Vec2>& centres, float rowTolerance);

// The centre an arrow reaches from `from`: the nearest lying that way, where a
// step aside counts twice a step ahead. None when nothing lies that way.
std::optional<std::size_t> NearestToward(const std::vector<Vec2>& centres, std::size_t from, NavigationInput arrow);

} // namespace eng
