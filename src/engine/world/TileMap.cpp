/*
 * Converts between cells and world points and emits a draw item for each visible tile of a grid.
 * All geometry goes through the node's transform: cells scale by the cell size into layer space,
 * and the node maps that to the world and back. Collect then projects two opposite corners of each
 * cell to the screen and applies the tile's flips from a table.
 */
#include "engine/world/TileMap.h"

#include <cmath>
#include <limits>

#include "engine/render/Sprite.h"
#include "engine/scene/Node.h"
#include "engine/serial/ComponentRegistry.h"

namespace eng {
namespace {

// Casting a float outside the int range is undefined, so such values are clamped first. Infinity,
// as from a cell size of 0, ends at one of the limits.
std::int32_t FloorToInt(float v) noexcept {
    if (std::isnan(v)) return std::numeric_limits<std::int32_t>::min();
    const double f = std::floor(static_cast<double>(v));
    if (f <= static_cast<double>(std::numeric_limits<std::int32_t>::min())) return std::numeric_limits<std::int32_t>::min();
    if (f >= static_cast<double>(std::numeric_limits<std::int32_t>::max())) return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(f);
}

// Tiled's flips (diagonal first, then horizontal, then vertical) as a mirror
// followed by a clockwise turn, which is how draw items apply them.
struct Orientation {
    float angle;
    bool flipX, flipY;
};
// Indexed by the TileCell flip bits: 5, diagonal plus x, is a plain quarter turn, and 3, x plus y,
// mirrors both ways.
constexpr Orientation kOrientations[8] = {
    {0, false, false},  {0, true, false},   {0, false, true},    {0, true, true},   // no diagonal: x, y flips
    {90, false, true},  {90, false, false}, {270, false, false}, {90, true, false}, // diagonal + x, y flips
};

} // namespace

void TileMap::RegisterType(ComponentRegistry& registry) {
    registry.Register<TileMap>(kTypeName)
        .Field("CellSize", &TileMap::cellSize_)
        .Field("Color", &TileMap::color_)
        .Field("SortingOrder", &TileMap::sortingOrder_)
        .Field("Cells", &TileMap::grid_);
}

Vec3 TileMap::CellToWorld(GridCell cell) const noexcept {
    return GetNode().LocalToWorld({static_cast<float>(cell.x) * cellSize_.x, static_cast<float>(cell.y) * cellSize_.y, 0});
}

GridCell TileMap::WorldToCell(Vec3 world) const noexcept {
    const Vec3 local = GetNode().WorldToLocal(world);
    return {FloorToInt(local.x / cellSize_.x), FloorToInt(local.y / cellSize_.y)};
}

void TileMap::Collect(DrawList& out, const CameraView& view) const {
    if (grid_.cells.empty() || !(color_.a > 0)) return;
    const Node& node = GetNode();
    const Vec3 origin = node.LocalToWorld({0, 0, 0});
    // One cell's step along each axis, worked out once, so the loop adds vectors instead of
    // transforming every corner.
    const Vec3 stepX = node.LocalToWorld({cellSize_.x, 0, 0}) - origin;
    const Vec3 stepY = node.LocalToWorld({0, cellSize_.y, 0}) - origin;
    for (int y = grid_.height - 1; y >= 0; --y)
        for (int x = 0; x < grid_.width; ++x) {
            const TileCell& cell = *grid_.At({x, y});
            if (!cell.tile || !cell.tile->sprite) continue;
            const Vec3 corner = origin + stepX * static_cast<float>(x) + stepY * static_cast<float>(y);
            const Vec3 low = view.projection.WorldToScreen(corner);
            const Vec3 high = view.projection.WorldToScreen(corner + stepX + stepY);
            if (!view.projection.InFront(low.z)) continue;
            // Whole-pixel edges shared with the neighbours: no seams, no overlaps.
            const float x0 = std::round(low.x), x1 = std::round(high.x);
            // Screen y runs down, so the cell's high corner gives the top edge.
            const float y0 = std::round(high.y), y1 = std::round(low.y);
            const RectF dest{x0, y0, x1 - x0, y1 - y0};
            // A tile that rounds to no width or height is dropped, as is one whose corners come
            // out reversed.
            if (!(dest.w > 0 && dest.h > 0) || !view.Overlaps(dest)) continue;
            const Sprite& sprite = *cell.tile->sprite;
            const Vec2 pixels = sprite.PixelSize();
            const Orientation& o = kOrientations[cell.flips & 7];
            DrawItem& item = out.Add();
            item.image = &sprite.Image();
            item.source = {0, 0, pixels.x, pixels.y};
            item.dest = dest;
            // Turns and mirrors act about the cell's centre.
            item.pivot = {dest.w * 0.5f, dest.h * 0.5f};
            item.angle = o.angle;
            item.flipX = o.flipX;
            item.flipY = o.flipY;
            item.tint = color_;
        }
}

} // namespace eng
