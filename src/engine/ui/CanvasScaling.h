#pragma once
// How a canvas of a reference size maps onto the output (docs/interface.md):
// one uniform scale, the smaller of width/refWidth and height/refHeight, so
// the whole reference area always shows with its aspect kept. Canvas space has
// its origin at the screen centre, y up, in canvas units.
//   Expand:    the canvas grows along the longer side to cover the whole
//              output; edge-anchored rects follow the screen edges.
//   Letterbox: the canvas is exactly the reference size, centred; what lies
//              outside it is cut off and the bars show the world behind.
#include "engine/core/Math.h"
#include "engine/render/DrawList.h"
#include "engine/render/ScreenSize.h"
#include "engine/ui/RectMath.h"

namespace eng {

enum class CanvasFit { Expand, Letterbox };

struct CanvasMetrics {
    float scale = 1;                 // output pixels per canvas unit
    Vec2 size;                       // canvas size in canvas units
    Vec2 reference;                  // the reference size it was fitted to
    Vec2 centre;                     // output pixels of the canvas origin
    bool letterboxed = false;

    Vec2 ToScreen(Vec2 p) const noexcept { return {centre.x + p.x * scale, centre.y - p.y * scale}; }
    Vec2 ToCanvas(Vec2 screen) const noexcept {
        return {(screen.x - centre.x) / scale, (centre.y - screen.y) / scale};
    }
    // The canvas rect in canvas space.
    UiRect Area() const noexcept { return {-size.x * 0.5f, -size.y * 0.5f, size.x * 0.5f, size.y * 0.5f}; }
    // The canvas rect in whole output pixels.
    RectI ScreenArea() const noexcept;
    // A point of the centred reference area given x right, y down from its
    // top-left corner (script taps), in output pixels.
    Vec2 ReferencePointToScreen(Vec2 fromTopLeft) const noexcept {
        return ToScreen({fromTopLeft.x - reference.x * 0.5f, reference.y * 0.5f - fromTopLeft.y});
    }
};

// `reference` must be positive in both axes; `screen` at least 1×1.
CanvasMetrics FitCanvas(ScreenSize screen, Vec2 reference, CanvasFit fit) noexcept;

} // namespace eng
