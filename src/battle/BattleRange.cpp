/*
 * Two breadth-first walks over the grid, both using a growing vector as the queue and an index as
 * its head. FloodRange starts from one creature and stops at a step limit, collecting cells;
 * HeroDistances starts from all heroes at once and covers whatever it can reach, writing steps
 * into a DistanceMap. As cells are visited in order of distance, the first visit to a cell is its
 * shortest.
 */
#include "battle/BattleRange.h"

#include <utility>
#include <vector>

#include "battle/ZPathFinding.h"

void FloodRange(CellSet& out, const RangeRequest& request, const HasTileFn& hasTile, const CreatureMap& field) {
    const Int3 start = request.from;
    const std::int32_t range = request.range;
    const bool canSelf = request.canSelf;
    const Camp blockCamp = request.blocking;
    out.Clear();
    if (range == 0) return;
    std::vector<std::pair<Int3, std::int32_t>> queue{{start, 0}};
    for (std::size_t next = 0; next < queue.size(); ++next) {
        // Taken as a copy, because emplace_back below may reallocate the queue and leave a
        // reference dangling.
        const auto [from, steps] = queue[next];
        for (const Int3& dir : ZPathFinding::Dir4) {
            const Int3 cell = from + dir;
            if (!hasTile(cell) || out.Contains(cell) || (!canSelf && cell == start)) continue;
            if (blockCamp != Camp::None)
                if (const ZCreatureRef* c = field.Find(cell); c && (*c)->Camp == blockCamp) continue;
            out.Add(cell);
            // With range 2 the neighbours are queued at step 1, and theirs are added but not
            // queued. With range 1 nothing is queued, so the start is not reached back even when
            // canSelf is set.
            if (steps < range - 1) queue.emplace_back(cell, steps + 1);
        }
    }
}

// bounds_ is declared before steps_ and so is ready when the size is computed. An empty or
// negative rectangle becomes 0 x 0, which keeps a negative side from turning into a huge size.
DistanceMap::DistanceMap(GridBounds bounds)
    : bounds_(bounds.width > 0 && bounds.height > 0 ? bounds : GridBounds{}),
      steps_(static_cast<std::size_t>(bounds_.width) * static_cast<std::size_t>(bounds_.height), kUnreached) {}

// Rows follow one another: with bounds at (-2, -1) and width 5, cell (0, 1) is 2 * 5 + 2 = 12. The
// cell must lie inside the bounds.
std::size_t DistanceMap::Index(Int3 cell) const noexcept {
    return static_cast<std::size_t>(cell.y - bounds_.y) * static_cast<std::size_t>(bounds_.width) +
           static_cast<std::size_t>(cell.x - bounds_.x);
}

std::optional<std::int32_t> DistanceMap::Find(Int3 cell) const noexcept {
    if (!bounds_.Contains(cell)) return std::nullopt;
    const std::int32_t steps = steps_[Index(cell)];
    if (steps == kUnreached) return std::nullopt;
    return steps;
}

DistanceMap HeroDistances(const CreatureMap& field, const HasTileFn& hasTile, GridBounds bounds) {
    DistanceMap distance(bounds);
    const GridBounds& b = distance.bounds_;
    std::vector<Int3> queue;
    queue.reserve(distance.steps_.size());
    for (const auto& [cell, creature] : field) {
        if (creature->Camp == Camp::Enemy || !b.Contains(cell)) continue;
        distance.steps_[distance.Index(cell)] = 0;
        queue.push_back(cell);
    }
    for (std::size_t next = 0; next < queue.size(); ++next) {
        const Int3 from = queue[next];
        const std::int32_t steps = distance.steps_[distance.Index(from)] + 1;
        for (const Int3& dir : ZPathFinding::Dir4) {
            const Int3 cell = from + dir;
            if (!b.Contains(cell)) continue;
            std::int32_t& slot = distance.steps_[distance.Index(cell)];
            // Heroes are sources at 0, so no walk passes through one.
            if (slot != DistanceMap::kUnreached || !hasTile(cell)) continue;
            slot = steps;
            queue.push_back(cell);
        }
    }
    // Each reached cell is queued once, sources included, so the queue's length is the count that
    // Empty tests.
    distance.reached_ = queue.size();
    return distance;
}
