#include "battle/BattleRange.h"

#include <deque>
#include <utility>
#include <vector>

#include "battle/ZPathFinding.h"

void FloodRange(CellSet& out, const RangeRequest& request, const HasTileFn& hasTile, const CreatureMap& field) {
    const auto [start, range, canSelf, blockCamp] = request;
    out.Clear();
    if (range == 0) return;
    std::vector<std::pair<Int3, std::int32_t>> queue{{start, 0}};
    for (std::size_t next = 0; next < queue.size(); ++next) {
        const auto [from, steps] = queue[next];
        for (const Int3& dir : ZPathFinding::Dir4) {
            const Int3 cell = from + dir;
            if (!hasTile(cell) || out.Contains(cell) || (!canSelf && cell == start)) continue;
            if (blockCamp != Camp::None)
                if (const ZCreatureRef* c = field.Find(cell); c && (*c)->Camp == blockCamp) continue;
            out.Add(cell);
            if (steps < range - 1) queue.emplace_back(cell, steps + 1);
        }
    }
}

DistanceMap HeroDistances(const CreatureMap& field, const HasTileFn& hasTile) {
    DistanceMap distance;
    std::deque<Int3> queue;
    for (const auto& [cell, creature] : field) {
        if (creature->Camp == Camp::Enemy) continue;
        distance.emplace(cell, 0);
        queue.push_back(cell);
    }
    while (!queue.empty()) {
        const Int3 from = queue.front();
        queue.pop_front();
        const std::int32_t steps = distance.at(from) + 1;
        for (const Int3& dir : ZPathFinding::Dir4) {
            const Int3 cell = from + dir;
            if (!hasTile(cell) || distance.contains(cell)) continue;
            if (const ZCreatureRef* c = field.Find(cell); c && (*c)->Camp != Camp::Enemy) continue;
            distance.emplace(cell, steps);
            queue.push_back(cell);
        }
    }
    return distance;
}
