#pragma once
// Where layout put one interface node, and what a graphic needs to draw there.
#include "engine/render/DrawList.h"
#include "engine/ui/Affine2.h"
#include "engine/ui/CanvasScaling.h"
#include "engine/ui/RectMath.h"

namespace eng {

struct UiFrame {
    Affine2 toCanvas;   // the node's local space to canvas space
    UiRect rect;        // its rect in local space (origin at the pivot)
    float rotation = 0; // degrees counter-clockwise, summed down the tree
    Vec2 scale{1, 1};   // node scales multiplied down the tree
};

struct GraphicContext {
    const CanvasMetrics& metrics;
    const UiFrame& frame;
    float alpha = 1; // the groups' alpha multiplied down the tree
    bool clipped = false;
    RectI clip; // output pixels, when clipped
};

// Fills an item's destination, pivot, angle and mirroring for `local`, a rect
// in the frame's local space: rotation turns it about the node's pivot, a
// negative scale mirrors it.
void PlaceItem(const GraphicContext& ctx, const UiRect& local, DrawItem& item) noexcept;

} // namespace eng
