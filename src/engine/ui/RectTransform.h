#pragma once
// An interface rect: anchors (fractions of the parent rect), pivot, anchored
// position and size delta, in canvas units with y up. The canvas lays its
// rects out before it draws and picks; it writes each node's local position
// (the pivot in the parent's rect space), and a node moved through its
// transform in between keeps the move: the rect reads it back into its
// anchored position. Rotation and scale stay the node's own.
//
// Queries answer from the last layout; the first query of a frame, and the
// first after a setter here, lays the canvas out again.
#include <array>

#include "engine/core/Object.h"
#include "engine/render/DrawList.h"
#include "engine/ui/RectMath.h"
#include "engine/ui/UiComponent.h"
#include "engine/ui/UiFrame.h"

namespace eng {

class Canvas;
class ComponentRegistry;

class RectTransform final : public UiComponent {
public:
    static constexpr const char* kTypeName = "RectTransform";
    static void RegisterType(ComponentRegistry& registry);

    RectTransform() : UiComponent(UiRole::Rect) {}

    RectAnchoring Anchoring() const noexcept { return {anchorMin_, anchorMax_, pivot_, AnchoredPosition(), sizeDelta_}; }
    void SetAnchoring(const RectAnchoring& a) noexcept;
    Vec2 AnchorMin() const noexcept { return anchorMin_; }
    void SetAnchorMin(Vec2 v) noexcept { Set(anchorMin_, v); }
    Vec2 AnchorMax() const noexcept { return anchorMax_; }
    void SetAnchorMax(Vec2 v) noexcept { Set(anchorMax_, v); }
    Vec2 Pivot() const noexcept { return pivot_; }
    void SetPivot(Vec2 v) noexcept { Set(pivot_, v); }
    // Includes a move of the node made through its transform since the last layout.
    Vec2 AnchoredPosition() const noexcept;
    void SetAnchoredPosition(Vec2 v) noexcept;
    Vec2 SizeDelta() const noexcept { return sizeDelta_; }
    void SetSizeDelta(Vec2 v) noexcept { Set(sizeDelta_, v); }
    // Sets the size along `axis` whatever the anchors (uses the parent's rect of the last layout).
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    // --- results of the layout
    // The rect in local space (origin at the pivot).
    const UiRect& Rect() const;
    Vec2 Size() const { return Rect().Size(); }
    // The pivot in canvas space (the interface's world space: origin at the
    // screen centre, y up, canvas units). Equals the node's world position
    // while the canvas node sits at the origin, as canvases do.
    Vec2 CanvasPosition() const;
    // Corners in canvas space: bottom-left, top-left, top-right, bottom-right.
    std::array<Vec2, 4> CanvasCorners() const;
    // The rect's bounding box in output pixels (y down) and its centre.
    RectF ScreenRect() const;
    Vec2 ScreenCenter() const;
    // The point of this rect's local space under a screen point (output
    // pixels); false when the rect is degenerate or not laid out on a canvas.
    bool ScreenPointToLocal(Vec2 screen, Vec2& local) const;
    // The canvas that laid this rect out last, or null.
    Canvas* GetCanvas() const noexcept { return canvas_.TryGet(); }
    const UiFrame& Frame() const;

private:
    friend class CanvasLayout;
    void Set(Vec2& field, Vec2 value) noexcept;
    // Takes a move of the node through its transform into the anchored position.
    void AbsorbNodeMove() noexcept;
    void Refresh() const;
    // Layout: places the rect in `parent` (the parent's local rect) and writes the node's local position.
    void Place(const UiRect& parent);

    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 anchoredPosition_{};
    Vec2 sizeDelta_{100, 100};
    UiFrame frame_;
    UiRect parentRect_;
    Vec2 written_{};
    bool placed_ = false;
    Ref<Canvas> canvas_;
};

} // namespace eng
