/*
 * Places a rect inside its parent and answers questions about it in local, canvas and screen
 * space. Place writes the pivot to the node's local position and remembers it in written_; any
 * later difference between the two is a move made through the node, which counts towards the
 * anchored position. Queries about the result go through Refresh first, so that the canvas can
 * bring the layout up to date.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>

#include "engine/scene/Node.h"
#include "engine/serial/ComponentRegistry.h"
#include "engine/ui/Canvas.h"

namespace eng {

void RectTransform::RegisterType(ComponentRegistry& registry) {
    registry.Register<RectTransform>(kTypeName)
        .Field("AnchorMin", &RectTransform::anchorMin_)
        .Field("AnchorMax", &RectTransform::anchorMax_)
        .Field("Pivot", &RectTransform::pivot_)
        .Field("AnchoredPosition", &RectTransform::anchoredPosition_)
        .Field("SizeDelta", &RectTransform::sizeDelta_);
}

// An equal value returns early, so writing the same value again reports no change on the node.
void RectTransform::Set(Vec2& field, Vec2 value) noexcept {
    if (field == value) return;
    field = value;
    GetNode().NoteChange();
}

// If layout wrote x = 10 for an anchored x of 5 and the node now stands at 14, this gives 9.
// Before the first placement written_ means nothing, so the stored value is returned alone.
Vec2 RectTransform::AnchoredPosition() const noexcept {
    if (!placed_) return anchoredPosition_;
    const Vec3 local = GetNode().LocalPosition();
    return anchoredPosition_ + Vec2{local.x - written_.x, local.y - written_.y};
}

// The order matters: AnchoredPosition() measures against the old written_, which may only then be
// set to the current position. The other way round, the move would be lost.
void RectTransform::AbsorbNodeMove() noexcept {
    anchoredPosition_ = AnchoredPosition();
    const Vec3 local = GetNode().LocalPosition();
    written_ = {local.x, local.y};
}

void RectTransform::SetAnchoredPosition(Vec2 v) noexcept {
    // Without this, a pending node move would be added on top of `v` at the next read.
    AbsorbNodeMove();
    Set(anchoredPosition_, v);
}

void RectTransform::SetAnchoring(const RectAnchoring& a) noexcept {
    AbsorbNodeMove();
    anchorMin_ = a.anchorMin;
    anchorMax_ = a.anchorMax;
    pivot_ = a.pivot;
    anchoredPosition_ = a.anchoredPosition;
    Set(sizeDelta_, a.sizeDelta);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    // Brings parentRect_ up to date first. In a parent 400 wide with anchors 0 and 1, a size of
    // 300 needs a delta of -100.
    Refresh();
    Vec2 delta = sizeDelta_;
    SetAlong(delta, axis, SizeDeltaFor(Anchoring(), parentRect_, axis, size));
    SetSizeDelta(delta);
}

void RectTransform::Place(const UiRect& parent) {
    Node& node = GetNode();
    // Moved through the transform since we last wrote it: that move is the new anchored position.
    if (placed_) AbsorbNodeMove();
    const Vec3 local = node.LocalPosition();
    parentRect_ = parent;
    const RectPlacement p = PlaceRect(Anchoring(), parent);
    frame_.rect = p.local;
    written_ = p.pivotInParent;
    placed_ = true;
    // Only x and y belong to the layout; the node keeps its own z.
    node.SetLocalPosition({written_.x, written_.y, local.z});
}

void RectTransform::Refresh() const {
    Canvas* c = canvas_.TryGet();
    // Not laid out yet: the canvas above it does that now.
    if (!c) c = GetNode().GetComponentInParent<Canvas>();
    // With no canvas above the node, queries return the frame as it stands.
    if (c) c->EnsureLayout();
}

const UiRect& RectTransform::Rect() const {
    Refresh();
    return frame_.rect;
}

const UiFrame& RectTransform::Frame() const {
    Refresh();
    return frame_;
}

Vec2 RectTransform::CanvasPosition() const {
    const UiFrame& f = Frame();
    return {f.toCanvas.tx, f.toCanvas.ty};
}

std::array<Vec2, 4> RectTransform::CanvasCorners() const {
    const UiFrame& f = Frame();
    const UiRect& r = f.rect;
    return {f.toCanvas.Apply({r.xMin, r.yMin}), f.toCanvas.Apply({r.xMin, r.yMax}), f.toCanvas.Apply({r.xMax, r.yMax}),
            f.toCanvas.Apply({r.xMax, r.yMin})};
}

RectF RectTransform::ScreenRect() const {
    const auto corners = CanvasCorners();
    const Canvas* canvas = GetCanvas();
    if (!canvas) return {};
    const CanvasMetrics& m = canvas->Metrics();
    // Any corner can be the extreme one once the rect is rotated, so all four are compared.
    Vec2 lo = m.ToScreen(corners[0]), hi = lo;
    for (const Vec2& c : corners) {
        const Vec2 s = m.ToScreen(c);
        lo = {std::min(lo.x, s.x), std::min(lo.y, s.y)};
        hi = {std::max(hi.x, s.x), std::max(hi.y, s.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

Vec2 RectTransform::ScreenCenter() const {
    const UiFrame& f = Frame();
    const Canvas* canvas = GetCanvas();
    if (!canvas) return {};
    return canvas->Metrics().ToScreen(f.toCanvas.Apply(f.rect.Center()));
}

bool RectTransform::ScreenPointToLocal(Vec2 screen, Vec2& local) const {
    const UiFrame& f = Frame();
    const Canvas* canvas = GetCanvas();
    if (!canvas) return false;
    Affine2 inverse;
    // A transform without an inverse leaves `local` untouched.
    if (!f.toCanvas.Invert(inverse)) return false;
    local = inverse.Apply(canvas->Metrics().ToCanvas(screen));
    return true;
}

} // namespace eng
