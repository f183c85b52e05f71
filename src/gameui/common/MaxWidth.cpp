/*
 * Derives the width from the height the anchors give, so 900 high yields 1600, or the parent's
 * width if that is smaller, and writes the size only when it changed.
 */
#include "gameui/common/MaxWidth.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"

void MaxWidth::Apply(eng::RectTransform& rect, const eng::UiRect& parent) {
    const float h = eng::PlaceRect(rect.Anchoring(), parent).local.Height();
    const float width = std::min(h / 9.0f * 16.0f, parent.Width());
    if (rect.SizeDelta() != eng::Vec2{width, 0}) rect.SetSizeDelta({width, 0});
}
