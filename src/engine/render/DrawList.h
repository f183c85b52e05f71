#pragma once
// One frame's drawing, in order, independent of the back end. World passes and
// overlay passes append items; a Renderer executes them. Positions are output
// pixels with y down from the top-left corner.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

class ImageSource;

struct RectF {
    float x = 0, y = 0, w = 0, h = 0;
    friend constexpr bool operator==(RectF, RectF) = default;
};

struct RectI {
    int x = 0, y = 0, w = 0, h = 0;
    friend constexpr bool operator==(RectI, RectI) = default;
};

// Margins of a 9-slice piece: left, bottom, right, top (the atlas order).
struct Edges {
    float left = 0, bottom = 0, right = 0, top = 0;
    bool IsZero() const noexcept { return left == 0 && bottom == 0 && right == 0 && top == 0; }
    friend constexpr bool operator==(Edges, Edges) = default;
};

enum class DrawBlend : std::uint8_t {
    Alpha,   // normal alpha blending
    Replace, // overwrite the target (camera backgrounds)
};

struct DrawItem {
    // Null: a solid rectangle of `tint`. Otherwise drawn from this image,
    // rasterised at the physical size that `source` -> `dest` (or, sliced, the
    // border) asks for.
    const ImageSource* image = nullptr;
    RectF source;      // image units, y down; ignored for solid rectangles
    RectF dest;        // output pixels, before rotation; unrotated items snap to whole pixels
    Vec2 pivot;        // rotation centre, output pixels from dest's top-left
    float angle = 0;   // degrees, clockwise on screen
    bool flipX = false, flipY = false;
    Color4 tint{1, 1, 1, 1};
    DrawBlend blend = DrawBlend::Alpha;
    bool clipped = false;
    RectI clip;        // output pixels, when `clipped`
    // 9-slice: `border` in image units stays `destBorder` output pixels wide,
    // the middle stretches. Both zero: drawn whole.
    Edges border;
    Edges destBorder;
};

class DrawList {
public:
    // Keeps the capacity, so a steady frame appends without allocating.
    void Clear() noexcept { items_.clear(); }
    DrawItem& Add() { return items_.emplace_back(); }
    void Add(const DrawItem& item) { items_.push_back(item); }
    const std::vector<DrawItem>& Items() const noexcept { return items_; }
    std::size_t Size() const noexcept { return items_.size(); }

private:
    std::vector<DrawItem> items_;
};

} // namespace eng
