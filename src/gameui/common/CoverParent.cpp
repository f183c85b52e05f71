#include "gameui/common/CoverParent.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"

namespace {

// The scale at which a span of `size` with its pivot at `at` (fraction
// `pivot` along it) reaches from `low` to `high`.
float Needed(float low, float high, float at, float pivot, float size) {
    float scale = 1;
    if (pivot > 0) scale = std::max(scale, (at - low) / (pivot * size));
    if (pivot < 1) scale = std::max(scale, (high - at) / ((1 - pivot) * size));
    return scale;
}

} // namespace

void CoverParent::Apply(eng::RectTransform& rect, const eng::UiRect& area) {
    if (Size.x <= 0 || Size.y <= 0) return;
    const eng::Vec2 anchor = rect.AnchorMin(), pivot = rect.Pivot(), offset = rect.AnchoredPosition();
    const eng::Vec2 at{area.xMin + area.Width() * anchor.x + offset.x, area.yMin + area.Height() * anchor.y + offset.y};
    // A hair of slack, so float rounding at an exact fit does not grow the picture.
    const float scale = std::max(Needed(area.xMin, area.xMax, at.x, pivot.x, Size.x),
                                 Needed(area.yMin, area.yMax, at.y, pivot.y, Size.y));
    const float s = scale < 1.0001f ? 1.0f : scale;
    const eng::Vec2 size{Size.x * s, Size.y * s};
    if (rect.SizeDelta() != size) rect.SetSizeDelta(size);
}
