/*
 * Turns a node and its sprite into at most one DrawItem per call to Collect. The position is
 * projected to the screen and the size worked out in pixels. The visibility tests all come before
 * out.Add(), so a rejected sprite leaves the list untouched.
 */
#include "engine/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/render/SpriteField.h"
#include "engine/scene/Node.h"
#include "engine/serial/ComponentRegistry.h"

namespace eng {

void SpriteRenderer::RegisterType(ComponentRegistry& registry) {
    registry.Register<SpriteRenderer>(kTypeName)
        .Field("Sprite", &SpriteRenderer::sprite_)
        .Field("Color", &SpriteRenderer::color_)
        .Field("FlipX", &SpriteRenderer::flipX_)
        .Field("FlipY", &SpriteRenderer::flipY_)
        .Field("SortingOrder", &SpriteRenderer::sortingOrder_)
        .Field("Size", &SpriteRenderer::size_);
}

void SpriteRenderer::Collect(DrawList& out, const CameraView& view) const {
    if (!sprite_ || !(color_.a > 0)) return;
    const Node& node = GetNode();
    const Vec3 at = view.projection.WorldToScreen(node.Position());
    if (!view.projection.InFront(at.z)) return;
    const float k = view.projection.PixelsPerUnit(at.z);
    const Vec3 scale = node.LossyScale();
    const float sx = std::fabs(scale.x), sy = std::fabs(scale.y);
    // A negative scale mirrors too, so it cancels a flip on the same axis: flipX_ set with scale.x
    // at -1 gives no mirroring.
    const bool mirrorX = flipX_ != (scale.x < 0), mirrorY = flipY_ != (scale.y < 0);

    const Vec2 own = sprite_->WorldSize();
    const float w = (size_.x > 0 ? size_.x : own.x) * sx * k;
    const float h = (size_.y > 0 ? size_.y : own.y) * sy * k;
    if (!(w > 0 && h > 0)) return;
    // The pivot stays on the node when mirrored.
    const Vec2 pivot = sprite_->Pivot();
    const float pivotX = (mirrorX ? 1 - pivot.x : pivot.x) * w;
    // Screen y runs down but the pivot is measured from the bottom: pivot.y 0.25 with h 40 lies 30
    // pixels below the top edge.
    const float pivotY = (mirrorY ? pivot.y : 1 - pivot.y) * h;
    const RectF dest{at.x - pivotX, at.y - pivotY, w, h};
    const float angle = -node.Rotation();
    if (angle == 0) {
        if (!view.Overlaps(dest)) return;
    } else {
        const float rx = std::max(pivotX, w - pivotX), ry = std::max(pivotY, h - pivotY);
        // The circle through the corner farthest from the pivot holds the sprite at any angle:
        // reaches of 30 and 40 give a radius of 50.
        const float r = std::sqrt(rx * rx + ry * ry);
        if (!view.Overlaps({at.x - r, at.y - r, 2 * r, 2 * r})) return;
    }

    DrawItem& item = out.Add();
    item.image = &sprite_->Image();
    const Vec2 pixels = sprite_->PixelSize();
    item.source = {0, 0, pixels.x, pixels.y};
    item.dest = dest;
    item.pivot = {pivotX, pivotY};
    item.angle = angle;
    item.flipX = mirrorX;
    item.flipY = mirrorY;
    item.tint = color_;
    if (!sprite_->HasBorder() || (size_.x <= 0 && size_.y <= 0)) return;
    // Sliced: the border keeps the sprite's own scale.
    const float perUnitX = k * sx / sprite_->PixelsPerUnit(), perUnitY = k * sy / sprite_->PixelsPerUnit();
    const Edges& b = sprite_->Border();
    item.border = b;
    // Source pixels become screen pixels: at 100 pixels per unit, k 50 and scale 1, a 20-pixel
    // edge is drawn 10 pixels wide.
    item.destBorder = {b.left * perUnitX, b.bottom * perUnitY, b.right * perUnitX, b.top * perUnitY};
}

} // namespace eng
