#pragma once
// The cells of one tile layer: which tile lies where, and how Tiled flipped it.
// Row 0 is the bottom row, so cell y grows upward like the world.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/serial/FieldCodec.h"
#include "engine/world/GridCell.h"
#include "engine/world/TileSet.h"

namespace eng {

struct TileCell {
    enum Flip : std::uint8_t { kFlipX = 1, kFlipY = 2, kFlipDiagonal = 4 };
    const Tile* tile = nullptr;
    std::uint8_t flips = 0;
};

struct TileGrid {
    int width = 0, height = 0;
    std::vector<TileCell> cells;                           // width * height, row by row from the bottom
    std::vector<std::shared_ptr<const TileSet>> tilesets; // keep the tiles alive

    bool Contains(GridCell c) const noexcept { return c.x >= 0 && c.y >= 0 && c.x < width && c.y < height; }
    const TileCell* At(GridCell c) const noexcept {
        return Contains(c) ? &cells[static_cast<std::size_t>(c.y) * static_cast<std::size_t>(width) +
                                    static_cast<std::size_t>(c.x)]
                           : nullptr;
    }
};

// Tile cells travel with node copies; scene files cannot write them (levels do).
template <>
struct FieldCodec<TileGrid> : PlainCodec<TileGrid> {
    static const char* Kind() { return "tile cells"; }
    static void Read(TileGrid&, const nlohmann::json&, ReadContext& ctx, const std::string& ptr) {
        ctx.Fail(ptr, "tile cells come from level files (Levels/*.tmj), not from scene files");
    }
};

} // namespace eng
