#pragma once
// Interface rects: where a rect lies inside its parent from its anchors,
// pivot, anchored position and size delta. Interface space has y up; a rect's
// local space has its origin at its pivot.
#include "engine/core/Math.h"

namespace eng {

struct UiRect {
    float xMin = 0, yMin = 0, xMax = 0, yMax = 0;

    static constexpr UiRect FromPositionSize(Vec2 min, Vec2 size) noexcept {
        return {min.x, min.y, min.x + size.x, min.y + size.y};
    }
    constexpr float Width() const noexcept { return xMax - xMin; }
    constexpr float Height() const noexcept { return yMax - yMin; }
    constexpr Vec2 Size() const noexcept { return {Width(), Height()}; }
    constexpr Vec2 Min() const noexcept { return {xMin, yMin}; }
    constexpr Vec2 Center() const noexcept { return {(xMin + xMax) * 0.5f, (yMin + yMax) * 0.5f}; }
    // Edges count as inside, so that adjacent rects leave no gap.
    constexpr bool Contains(Vec2 p) const noexcept { return p.x >= xMin && p.x <= xMax && p.y >= yMin && p.y <= yMax; }
    friend constexpr bool operator==(UiRect, UiRect) = default;
};

enum class Axis { Horizontal = 0, Vertical = 1 };

inline constexpr float Along(Vec2 v, Axis axis) noexcept { return axis == Axis::Horizontal ? v.x : v.y; }
inline constexpr void SetAlong(Vec2& v, Axis axis, float value) noexcept {
    (axis == Axis::Horizontal ? v.x : v.y) = value;
}

// What a rect transform stores. Anchors are fractions of the parent rect.
struct RectAnchoring {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{};
    Vec2 sizeDelta{100, 100};
    friend constexpr bool operator==(const RectAnchoring&, const RectAnchoring&) = default;
};

struct RectPlacement {
    UiRect local;       // the rect in its own space (origin at the pivot)
    Vec2 pivotInParent; // the pivot in the parent's local space
};

// The anchors span parent.min + parent.size·anchor; the rect is that span grown
// by sizeDelta, and its pivot sits at the pivot's fraction of the span plus
// the anchored position.
constexpr RectPlacement PlaceRect(const RectAnchoring& r, const UiRect& parent) noexcept {
    const Vec2 span{parent.Width() * (r.anchorMax.x - r.anchorMin.x), parent.Height() * (r.anchorMax.y - r.anchorMin.y)};
    const Vec2 size = span + r.sizeDelta;
    const Vec2 anchorMinAt{parent.xMin + parent.Width() * r.anchorMin.x, parent.yMin + parent.Height() * r.anchorMin.y};
    const Vec2 pivotAt{anchorMinAt.x + span.x * r.pivot.x + r.anchoredPosition.x,
                       anchorMinAt.y + span.y * r.pivot.y + r.anchoredPosition.y};
    const Vec2 min{-r.pivot.x * size.x, -r.pivot.y * size.y};
    return {UiRect::FromPositionSize(min, size), pivotAt};
}

// The size delta that gives the rect `size` along `axis` under its current anchors.
constexpr float SizeDeltaFor(const RectAnchoring& r, const UiRect& parent, Axis axis, float size) noexcept {
    const float parentSize = axis == Axis::Horizontal ? parent.Width() : parent.Height();
    return size - parentSize * (Along(r.anchorMax, axis) - Along(r.anchorMin, axis));
}

} // namespace eng
