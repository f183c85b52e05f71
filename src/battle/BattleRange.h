#pragma once
// Which cells a creature may use: the range flood of the range display, and
// the distance of every cell from the nearest hero that the enemy AI walks by.
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "gamecore/ZDataBattle.h"
#include "gamecore/ZDataTemp.h"

// Whether the battle map has a tile at a cell.
using HasTileFn = std::function<bool(Int3)>;

// What a range is for: where a creature can walk, or where a skill or bag
// item can strike. The markers draw the two differently.
enum class RangeUse { Walk, Strike };

// What the range display is asked to show: the cells within `range` steps of
// `from`. Range 0 shows nothing and hides the display.
struct RangeRequest {
    Int3 from;
    std::int32_t range = 0;
    bool canSelf = false;       // `from` may be a cell of the range (a skill on oneself)
    Camp blocking = Camp::None; // creatures of this camp are neither entered nor crossed
    RangeUse use = RangeUse::Walk;

    friend bool operator==(const RangeRequest&, const RangeRequest&) = default;
};
// Hides the range display.
inline constexpr RangeRequest kNoRange{};

// Fills `out` (cleared first) with every map cell reachable from `from` in
// 1 to `range` steps, in discovery order (level by level, up, right, down,
// left). Creatures of the blocking camp can neither be entered nor crossed;
// other creatures' cells are in the range and crossable. `from` joins only
// when `canSelf` and it is reached back from a neighbour. Range 0 gives
// nothing; a negative range acts as 1.
void FloodRange(CellSet& out, const RangeRequest& request, const HasTileFn& hasTile, const CreatureMap& field);

// The rectangle of cells a battle map may have tiles in: [x, x + width) by
// [y, y + height), on layer 0.
struct GridBounds {
    std::int32_t x = 0, y = 0, width = 0, height = 0;
    bool Contains(Int3 cell) const noexcept {
        return cell.z == 0 && cell.x >= x && cell.y >= y && cell.x - x < width && cell.y - y < height;
    }
};

// Steps from map cells to the nearest hero, one flat array over the bounds:
// built once per enemy round, it is read for every enemy.
class DistanceMap {
public:
    DistanceMap() = default; // no hero: every cell unreached
    explicit DistanceMap(GridBounds bounds);

    // Steps from the cell; none off the bounds or when no hero is reachable.
    std::optional<std::int32_t> Find(Int3 cell) const noexcept;
    // True when no cell was reached (no hero on the map).
    bool Empty() const noexcept { return reached_ == 0; }

private:
    friend DistanceMap HeroDistances(const CreatureMap& field, const HasTileFn& hasTile, GridBounds bounds);
    std::size_t Index(Int3 cell) const noexcept;

    static constexpr std::int32_t kUnreached = -1;
    GridBounds bounds_;
    std::vector<std::int32_t> steps_;
    std::size_t reached_ = 0;
};

// Steps from every map cell inside `bounds` to the nearest creature not of
// the enemy camp, over free cells and enemies' cells (never through another hero).
// Empty with no hero inside the bounds.
DistanceMap HeroDistances(const CreatureMap& field, const HasTileFn& hasTile, GridBounds bounds);
