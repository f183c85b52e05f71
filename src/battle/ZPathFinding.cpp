/*
 * Searches outward from the start one level at a time, noting for each visited cell the cell it
 * came from, then follows those links back from the arrival to build the route. Levels count steps
 * while Len adds up cost, so the two differ once occupied cells carry a weight. All search state
 * is local to one call.
 */
#include "battle/ZPathFinding.h"

#include <limits>
#include <unordered_map>

namespace {

// Costs saturate instead of overflowing: a huge occupied weight stays the most expensive.
std::int32_t AddCost(std::int32_t a, std::int32_t b) {
    const std::int64_t sum = std::int64_t{a} + b;
    return sum > std::numeric_limits<std::int32_t>::max() ? std::numeric_limits<std::int32_t>::max()
                                                          : static_cast<std::int32_t>(sum);
}

} // namespace

std::optional<std::vector<Int3>> ZPathFinding::Flood(Int3 startPos, Int3 destPoint, std::int32_t leftLen,
                                                     const CellSet& walkable, const CellSet* occupiedPos,
                                                     std::int32_t occupiedWeight, bool findShortest) {
    std::unordered_map<Int3, ZDataPathPoint> visited;
    visited.emplace(startPos, ZDataPathPoint{startPos, Int3{}, 0});
    std::vector<ZDataPathPoint> level{visited.at(startPos)};
    std::vector<ZDataPathPoint> nextLevel;
    std::optional<ZDataPathPoint> arrival;
    const bool occupiedCosts = occupiedPos != nullptr && occupiedWeight >= 1;
    const bool occupiedCloses = occupiedPos != nullptr && occupiedWeight <= 0;

    const auto done = [&] { return arrival.has_value() && !findShortest; };
    while (!done() && !level.empty()) {
        for (const ZDataPathPoint& from : level) {
            for (const Int3& dir : Dir4) {
                ZDataPathPoint step{from.Pos + dir, from.Pos, AddCost(from.Len, 1)};
                // The plain step has already cost 1, so only the rest is added: with weight 3, a
                // cell entered from Len 2 gets 3, then 5. An occupied destination pays this too.
                if (occupiedCosts && occupiedPos->Contains(step.Pos)) step.Len = AddCost(step.Len, occupiedWeight - 1);

                if (step.Pos == destPoint) {
                    // Not marked visited: the destination may be reached again, more cheaply.
                    if (!arrival || arrival->Len > step.Len) arrival = step;
                } else if (!visited.contains(step.Pos) && walkable.Contains(step.Pos) &&
                           !(occupiedCloses && occupiedPos->Contains(step.Pos))) {
                    // A cheaper way to this cell found later is ignored, which keeps the From
                    // links free of loops.
                    visited.emplace(step.Pos, step); // the first visit of a cell is final
                    nextLevel.push_back(step);
                }
                if (done()) break;
            }
            if (done()) break;
        }
        level.swap(nextLevel);
        nextLevel.clear();
        // Tested after a level is done, so leftLen 0 still examines one level and 2 examines two.
        if (leftLen <= 1) break; // written so that no decrement can overflow
        --leftLen;
    }

    if (!arrival) return std::nullopt;
    std::vector<Int3> route;
    // The start's own From is a placeholder; stopping at startPos keeps it from being followed.
    for (ZDataPathPoint at = *arrival; at.Pos != startPos; at = visited.at(at.From)) route.push_back(at.Pos);
    return std::vector<Int3>(route.rbegin(), route.rend());
}
