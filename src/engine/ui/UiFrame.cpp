/*
 * Turns a rect in a node's local space, y up, into a draw item's screen rectangle, y down,
 * measured from the node's pivot.
 */
#include "engine/ui/UiFrame.h"

#include <cmath>

namespace eng {

void PlaceItem(const GraphicContext& ctx, const UiRect& local, DrawItem& item) noexcept {
    const CanvasMetrics& m = ctx.metrics;
    const UiFrame& f = ctx.frame;
    const Vec2 pivot = m.ToScreen({f.toCanvas.tx, f.toCanvas.ty});
    const float kx = std::fabs(f.scale.x) * m.scale, ky = std::fabs(f.scale.y) * m.scale;
    item.flipX = f.scale.x < 0;
    item.flipY = f.scale.y < 0;
    // Mirroring swaps which local edge faces left or up on screen.
    const float left = item.flipX ? -local.xMax : local.xMin;
    // With yMin -10 and yMax 30, the top edge is 30 above the pivot; mirrored, it is 10 above.
    const float top = item.flipY ? -local.yMin : local.yMax;
    item.dest = {pivot.x + left * kx, pivot.y - top * ky, local.Width() * kx, local.Height() * ky};
    item.pivot = {pivot.x - item.dest.x, pivot.y - item.dest.y};
    item.angle = -f.rotation;
    item.clipped = ctx.clipped;
    item.clip = ctx.clip;
}

} // namespace eng
