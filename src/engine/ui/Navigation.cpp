#include "engine/ui/Navigation.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace eng {

std::vector<std::size_t> ReadingOrder(const std::vector<Vec2>& centres, float rowTolerance) {
    std::vector<std::size_t> order(centres.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // Ties keep the given order (a plain sort with the index as the last key:
    // no temporary buffer, as a stable sort would take).
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return centres[a].y != centres[b].y ? centres[a].y < centres[b].y : a < b;
    });
    // Cut into rows, then sort each row by x.
    for (std::size_t start = 0; start < order.size();) {
        std::size_t end = start + 1;
        while (end < order.size() && centres[order[end]].y - centres[order[start]].y < rowTolerance) ++end;
        std::sort(order.begin() + static_cast<std::ptrdiff_t>(start), order.begin() + static_cast<std::ptrdiff_t>(end),
                  [&](std::size_t a, std::size_t b) { return centres[a].x != centres[b].x ? centres[a].x < centres[b].x : a < b; });
        start = end;
    }
    return order;
}

std::optional<std::size_t> NearestToward(const std::vector<Vec2>& centres, std::size_t from, NavigationInput arrow) {
    const Vec2 dir = arrow == NavigationInput::Up     ? Vec2{0, -1}
                     : arrow == NavigationInput::Down ? Vec2{0, 1}
                     : arrow == NavigationInput::Left ? Vec2{-1, 0}
                                                      : Vec2{1, 0};
    std::optional<std::size_t> best;
    float bestCost = 0;
    for (std::size_t i = 0; i < centres.size(); ++i) {
        if (i == from) continue;
        const Vec2 v = centres[i] - centres[from];
        const float ahead = v.x * dir.x + v.y * dir.y;
        // Half a pixel ahead is beside, not ahead: a row of equal controls stays a row.
        if (ahead < 0.5f) continue;
        const float aside = std::fabs(v.x * dir.y - v.y * dir.x);
        const float cost = ahead + 2 * aside;
        if (!best || cost < bestCost) {
            best = i;
            bestCost = cost;
        }
    }
    return best;
}

} // namespace eng
