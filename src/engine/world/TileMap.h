#pragma once
// One tile layer on a grid, as a component: the game's battle map ("Walkable")
// and the layers drawn with it. Cell (x, y) covers the layer-local rectangle
// [x * w, (x + 1) * w) x [y * h, (y + 1) * h) for cell size (w, h); tiles are
// drawn filling their cell, rows from the top, unrotated.
#include "engine/core/Math.h"
#include "engine/render/WorldRenderable.h"
#include "engine/world/GridCell.h"
#include "engine/world/TileGrid.h"

namespace eng {

class ComponentRegistry;

class TileMap final : public WorldRenderable {
public:
    static constexpr const char* kTypeName = "TileMap";
    static void RegisterType(ComponentRegistry& registry);

    const TileGrid& Grid() const noexcept { return grid_; }
    void SetGrid(TileGrid grid) { grid_ = std::move(grid); }
    int Width() const noexcept { return grid_.width; }
    int Height() const noexcept { return grid_.height; }
    // Layer-local world units; cells need not be square.
    Vec2 CellSize() const noexcept { return cellSize_; }
    void SetCellSize(Vec2 size) noexcept { cellSize_ = size; }

    bool HasTile(GridCell cell) const noexcept { return GetTile(cell) != nullptr; }
    // The tile at a cell (with its name), or null.
    const Tile* GetTile(GridCell cell) const noexcept {
        const TileCell* c = grid_.At(cell);
        return c ? c->tile : nullptr;
    }
    // World position of the cell's bottom-left corner.
    Vec3 CellToWorld(GridCell cell) const noexcept;
    // The cell containing a world point (floor on both axes, so x = -0.2 is
    // cell -1). Points beyond the 32-bit range give the nearest representable
    // cell; a NaN gives the lowest cell, which no map has.
    GridCell WorldToCell(Vec3 world) const noexcept;

    Color4 GetColor() const noexcept { return color_; }
    void SetColor(Color4 c) noexcept { color_ = c; }
    int SortingOrder() const noexcept override { return sortingOrder_; }
    void SetSortingOrder(int order) noexcept { sortingOrder_ = order; }

    void Collect(DrawList& out, const CameraView& view) const override;

private:
    TileGrid grid_;
    Vec2 cellSize_{1, 1};
    Color4 color_{1, 1, 1, 1};
    int sortingOrder_ = 0;
};

} // namespace eng
