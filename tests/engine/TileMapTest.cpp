// Tile grid maths: cells under world points (negative ones too), corners,
// non-square cells, layer offsets, tiles at cells.
#include <gmock/gmock.h>

#include <cmath>
#include <limits>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/world/TileMap.h"
#include "support/EngineFixture.h"

namespace {

using eng::GridCell;
using eng::Vec3;

// The cells hold the address of the member grass, so their tile pointers stay good for the whole
// test body.
class TileMapTest : public dktest::EngineTest {
protected:
    // A 3 x 2 map: grass everywhere but (2, 1).
    eng::TileMap& MakeMap(Vec3 at, eng::Vec2 cellSize) {
        auto& scene = E().Scenes().Adopt(std::make_unique<eng::Scene>("Map"), eng::LoadMode::Additive);
        auto& node = scene.CreateRoot("Walkable");
        node.SetPosition(at);
        auto& map = node.AddComponent<eng::TileMap>();
        eng::TileGrid grid;
        grid.width = 3;
        grid.height = 2;
        grid.cells.assign(6, eng::TileCell{&grass, 0});
        // Cells lie row by row, index = y * width + x, so index 5 is 1 * 3 + 2: the cell (2, 1).
        grid.cells[5].tile = nullptr;
        map.SetGrid(grid);
        map.SetCellSize(cellSize);
        return map;
    }
    eng::Tile grass{0, "草地", nullptr};
};

TEST_F(TileMapTest, WorldToCellFloorsOnBothAxes) {
    struct Case {
        eng::Vec2 cellSize;
        Vec3 world;
        GridCell cell;
    };
    // Each axis is divided by its own cell size and rounded down, not towards zero: -0.2 lies in
    // cell -1, and -1.2 / 0.5 = -2.4 in cell -3. An upper edge belongs to the next cell (x = 3
    // gives 3), and the z of 5 changes nothing.
    const Case cases[] = {
        {{1, 1}, {0.5f, 0.5f, 0}, {0, 0}},    {{1, 1}, {-0.2f, 0.3f, 0}, {-1, 0}},
        {{1, 1}, {-1, -1, 0}, {-1, -1}},      {{1, 1}, {-1.001f, 2, 0}, {-2, 2}},
        {{1, 1}, {2.999f, 1.999f, 0}, {2, 1}}, {{1, 1}, {3, 0, 0}, {3, 0}},
        {{2, 0.5f}, {3.9f, 0.74f, 0}, {1, 1}}, {{2, 0.5f}, {-0.1f, -0.1f, 0}, {-1, -1}},
        {{2, 0.5f}, {-4.0f, -1.2f, 5}, {-2, -3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "cell " << c.cellSize.x << "x" << c.cellSize.y << " at " << c.world.x << ", "
                                        << c.world.y);
        auto& map = MakeMap({}, c.cellSize);
        const GridCell got = map.WorldToCell(c.world);
        EXPECT_EQ(got.x, c.cell.x);
        EXPECT_EQ(got.y, c.cell.y);
        // Every case adds a scene of its own, so it is unloaded here and the next case starts
        // without it. The map reference is not used after this.
        E().Scenes().UnloadAll();
    }
}

TEST_F(TileMapTest, CellCornersRoundTripThroughAnOffsetLayer) {
    auto& map = MakeMap({10, -3, 0}, {2, 0.5f});
    EXPECT_EQ(map.CellToWorld({0, 0}), (Vec3{10, -3, 0}));
    // The layer's position plus cell times size: 10 - 3 * 2 = 4 and -3 + 4 * 0.5 = -1.
    EXPECT_EQ(map.CellToWorld({-3, 4}), (Vec3{4, -1, 0}));
    for (GridCell c : {GridCell{0, 0}, GridCell{-3, 4}, GridCell{-1, -1}, GridCell{7, -9}}) {
        // Half a cell is added because a corner sits right on the edge between cells, where
        // rounding could tip it into a neighbour.
        const Vec3 centre = map.CellToWorld(c) + Vec3{1, 0.25f, 0};
        EXPECT_EQ(map.WorldToCell(centre), c);
    }
}

TEST_F(TileMapTest, TilesExistOnlyInsideTheGridWhereTheLayerHasOne) {
    auto& map = MakeMap({}, {1, 1});
    ASSERT_TRUE(map.HasTile({0, 0}));
    EXPECT_EQ(map.GetTile({1, 1})->name, "草地");
    EXPECT_FALSE(map.HasTile({2, 1})) << "an empty cell";
    // Each axis needs its own bounds check. With the flat index alone, (3, 0) would become index
    // 3, the grass at (0, 1).
    for (GridCell outside : {GridCell{-1, 0}, GridCell{0, -1}, GridCell{3, 0}, GridCell{0, 2}})
        EXPECT_EQ(map.GetTile(outside), nullptr);
}

TEST_F(TileMapTest, PointsBeyondTheIntegerRangeGiveDefinedCells) {
    auto& map = MakeMap({}, {1, 1});
    constexpr auto lo = std::numeric_limits<std::int32_t>::min(), hi = std::numeric_limits<std::int32_t>::max();
    // Converting a float that does not fit into an int is undefined in C++, so the result must be
    // clamped to the range before the cast.
    EXPECT_EQ(map.WorldToCell({1e20f, -1e20f, 0}), (GridCell{hi, lo}));
    EXPECT_EQ(map.WorldToCell({std::nanf(""), 0, 0}).x, lo);
    // NaN maps to the lowest cell on both axes, which is negative and so outside the grid: a bad
    // point finds no tile.
    EXPECT_FALSE(map.HasTile(map.WorldToCell({std::nanf(""), std::nanf(""), 0})));
}

} // namespace
