#pragma once
// One named picture of an atlas with its pivot, 9-slice border and scale.
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"
#include "engine/render/SvgImage.h"

namespace eng {

class Sprite {
public:
    Sprite(std::string atlas, std::string name, std::unique_ptr<SvgImage> image, Vec2 pivot, Edges border,
           float pixelsPerUnit)
        : atlas_(std::move(atlas)), name_(std::move(name)), image_(std::move(image)), pivot_(pivot),
          border_(border), pixelsPerUnit_(pixelsPerUnit) {}

    const std::string& Name() const noexcept { return name_; }
    const std::string& AtlasName() const noexcept { return atlas_; }
    const SvgImage& Image() const noexcept { return *image_; }
    // Size in image units (SVG pixels).
    Vec2 PixelSize() const noexcept { return image_->NaturalSize(); }
    // From the bottom-left corner, in 0..1 of the width and height.
    Vec2 Pivot() const noexcept { return pivot_; }
    // 9-slice margins in image units; all zero when the sprite does not stretch.
    const Edges& Border() const noexcept { return border_; }
    bool HasBorder() const noexcept { return !border_.IsZero(); }
    // Image units per world unit (docs/rendering.md has the rule).
    float PixelsPerUnit() const noexcept { return pixelsPerUnit_; }
    Vec2 WorldSize() const noexcept { return PixelSize() * (1.0f / pixelsPerUnit_); }

private:
    std::string atlas_, name_;
    std::unique_ptr<SvgImage> image_;
    Vec2 pivot_;
    Edges border_;
    float pixelsPerUnit_;
};

} // namespace eng
