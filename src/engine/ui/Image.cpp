/*
 * Adds at most one draw item per image: PlaceItem sets where it lands, and a sprite supplies the
 * picture, its source area and its scaled border. Collect leaves early, before adding an item,
 * when nothing would show. The sprite's pixel size also serves as the preferred size, so layout
 * and drawing share one measure.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/Errors.h"
#include "engine/render/SpriteField.h"
#include "engine/scene/Node.h"
#include "engine/serial/ComponentRegistry.h"
#include "engine/ui/RectTransform.h"

namespace eng {
void Image::RegisterType(ComponentRegistry& registry) {
    registry.Register<Image>(kTypeName)
        .Field("Sprite", &Image::sprite_)
        .Field<Color4>("Color", &Image::color_)
        .Field<bool>("RaycastTarget", &Image::raycastTarget_)
        .Field("PreserveAspect", &Image::preserveAspect_)
        .Field("BorderScale", &Image::borderScale_);
}

void Image::CheckLoaded() const {
    // The negated comparison rejects NaN as well as zero and negative values.
    if (!(borderScale_ > 0) || !std::isfinite(borderScale_)) throw EngineError(Describe() + ": BorderScale must be above 0");
}

void Image::Awake() {
    try {
        CheckLoaded();
    } catch (const EngineError&) {
        borderScale_ = 1;
        throw;
    }
}

void Image::SetNativeSize() {
    if (!sprite_) return;
    if (auto* rect = GetNode().GetComponent<RectTransform>()) {
        rect->SetSizeWithCurrentAnchors(Axis::Horizontal, sprite_->PixelSize().x);
        rect->SetSizeWithCurrentAnchors(Axis::Vertical, sprite_->PixelSize().y);
    }
}

float Image::PreferredSize(Axis axis, const LayoutQuery&) { return sprite_ ? Along(sprite_->PixelSize(), axis) : 0; }

void Image::Collect(DrawList& out, const GraphicContext& ctx) {
    const Color4 color = DrawColor(ctx.alpha);
    if (!(color.a > 0)) return;
    UiRect rect = ctx.frame.rect;
    if (rect.Width() <= 0 || rect.Height() <= 0) return;
    DrawItem& item = out.Add();
    item.tint = color;
    if (!sprite_) {
        PlaceItem(ctx, rect, item);
        return;
    }
    const Vec2 natural = sprite_->PixelSize();
    const bool sliced = sprite_->HasBorder();
    if (preserveAspect_ && !sliced && natural.x > 0 && natural.y > 0) {
        // The smaller ratio makes both sides fit: a 200 by 100 sprite in a 100 by 100 rect gets k
        // = 0.5 and is drawn 100 by 50.
        const float k = std::min(rect.Width() / natural.x, rect.Height() / natural.y);
        const Vec2 size = natural * k, c = rect.Center();
        rect = {c.x - size.x * 0.5f, c.y - size.y * 0.5f, c.x + size.x * 0.5f, c.y + size.y * 0.5f};
    }
    PlaceItem(ctx, rect, item);
    item.image = &sprite_->Image();
    item.source = {0, 0, natural.x, natural.y};
    if (sliced) {
        // The absolute value keeps the margins positive on a mirrored node. A 10 pixel margin at
        // border scale 1, output scale 2 and node scale -1 becomes 20.
        const float kx = borderScale_ * ctx.metrics.scale * std::fabs(ctx.frame.scale.x);
        const float ky = borderScale_ * ctx.metrics.scale * std::fabs(ctx.frame.scale.y);
        const Edges& b = sprite_->Border();
        item.border = b;
        // The renderer rasterises the sprite at the scale of its border.
        item.destBorder = {b.left * kx, b.bottom * ky, b.right * kx, b.top * ky};
    }
}

} // namespace eng
