/*
 * Turns pointer events on a track into a value from 0 to 1 and places the handle by writing its
 * anchors. Pointer events arrive through the Selectable base, which updates the visual state
 * before OnControlEvent runs. Presses and drags both end in SetValue, which clamps, moves the
 * handle and then notifies listeners. UpdateHandle derives the anchors from value, size and
 * direction, and the drag code inverts that same mapping, so the two must change together.
 */
#include "engine/ui/Scrollbar.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"
#include "engine/serial/ComponentRegistry.h"
#include "engine/ui/RectTransform.h"

namespace eng {
namespace {

// NaN needs its own test because std::clamp would hand it straight back; here it becomes 0.
float Clamp01(float v) noexcept { return std::isnan(v) ? 0 : std::clamp(v, 0.0f, 1.0f); }

// Null when the handle has no parent node or that parent has no RectTransform; callers then ignore
// the pointer.
RectTransform* TrackOf(const RectTransform& handle) noexcept {
    Node* parent = handle.GetNode().Parent();
    return parent ? parent->GetComponent<RectTransform>() : nullptr;
}

} // namespace

void Scrollbar::RegisterType(ComponentRegistry& registry) {
    auto type = registry.Register<Scrollbar>(kTypeName);
    RegisterSelectableFields(type);
    type.Field("Handle", &Scrollbar::handle_)
        .Field("Direction", &Scrollbar::direction_)
        .Field("Value", &Scrollbar::value_)
        .Field("Size", &Scrollbar::size_);
}

// The handle's graphic must be chosen before the base Awake, which otherwise picks the one on this
// node and records the target's sprite. Value and size are registered fields, so they are clamped
// here before first use.
void Scrollbar::Awake() {
    // The handle shows the state unless the scene names another graphic.
    if (target_.IsNull())
        if (RectTransform* h = handle_.TryGet())
            if (auto* g = h->GetNode().GetComponent<Graphic>()) target_ = Ref<Graphic>(g);
    Selectable::Awake();
    value_ = Clamp01(value_);
    size_ = Clamp01(size_);
    UpdateHandle();
}

void Scrollbar::SetHandle(RectTransform* handle) {
    handle_ = Ref<RectTransform>(handle);
    UpdateHandle();
}

Axis Scrollbar::MovementAxis() const noexcept {
    return direction_ == ScrollbarDirection::LeftToRight || direction_ == ScrollbarDirection::RightToLeft ? Axis::Horizontal
                                                                                                           : Axis::Vertical;
}

bool Scrollbar::Reversed() const noexcept {
    return direction_ == ScrollbarDirection::RightToLeft || direction_ == ScrollbarDirection::TopToBottom;
}

void Scrollbar::SetValue(float value) {
    value = Clamp01(value);
    // Stopping on an equal value also ends the loop when a listener writes the same value back.
    if (value == value_) return;
    value_ = value;
    UpdateHandle();
    onValueChanged_.Invoke(Describe(), value_);
}

void Scrollbar::SetValueWithoutNotify(float value) {
    value_ = Clamp01(value);
    UpdateHandle();
}

// The value stays put and no listener is told, yet the handle may move: at value 1, going from
// size 0.2 to 0.5 changes its span from 0.8..1 to 0.5..1.
void Scrollbar::SetSize(float size) {
    size_ = Clamp01(size);
    UpdateHandle();
}

void Scrollbar::UpdateHandle() {
    RectTransform* handle = handle_.TryGet();
    if (!handle) return;
    const Axis axis = MovementAxis();
    // The handle can travel only the part of the track it does not cover. With value 0.25 and size
    // 0.2, movement is 0.2, giving anchors 0.2..0.4, or 0.6..0.8 when reversed.
    const float movement = value_ * (1 - size_);
    RectAnchoring a = handle->Anchoring();
    const float lo = Reversed() ? 1 - movement - size_ : movement;
    SetAlong(a.anchorMin, axis, lo);
    SetAlong(a.anchorMax, axis, lo + size_);
    const Axis across = axis == Axis::Horizontal ? Axis::Vertical : Axis::Horizontal;
    SetAlong(a.anchorMin, across, 0);
    SetAlong(a.anchorMax, across, 1);
    if (!(a == handle->Anchoring())) handle->SetAnchoring(a);
}

bool Scrollbar::TrackPoint(Vec2 screen, Vec2& out) const {
    RectTransform* handle = handle_.TryGet();
    RectTransform* track = handle ? TrackOf(*handle) : nullptr;
    Vec2 local;
    if (!track || !track->ScreenPointToLocal(screen, local)) return false;
    out = local - track->Rect().Min();
    return true;
}

// Computed from the anchors alone, in the same corner-based space as TrackPoint, so the two
// results can be subtracted.
Vec2 Scrollbar::HandleCenterInTrack() const {
    RectTransform* handle = handle_.TryGet();
    RectTransform* track = handle ? TrackOf(*handle) : nullptr;
    if (!track) return {};
    const UiRect t = track->Rect();
    const Vec2 lo{t.Width() * handle->AnchorMin().x, t.Height() * handle->AnchorMin().y};
    const Vec2 hi{t.Width() * handle->AnchorMax().x, t.Height() * handle->AnchorMax().y};
    return (lo + hi) * 0.5f;
}

unsigned Scrollbar::ControlEvents() const noexcept {
    return EventBit(PointerEventKind::Down) | EventBit(PointerEventKind::BeginDrag) | EventBit(PointerEventKind::Drag);
}

void Scrollbar::OnControlEvent(PointerEventKind kind, PointerEventData& data) {
    if (!IsInteractable()) return;
    const Axis axis = MovementAxis();
    RectTransform* handle = handle_.TryGet();
    RectTransform* track = handle ? TrackOf(*handle) : nullptr;
    if (!track) return;
    Vec2 p;
    if (kind == PointerEventKind::Down) {
        // A press on the track beside the handle moves one page toward the pointer.
        if (!TrackPoint(data.position, p)) return;
        Vec2 inHandle;
        if (handle->ScreenPointToLocal(data.position, inHandle) && handle->Rect().Contains(inHandle)) return;
        const float toward = Along(p, axis) - Along(HandleCenterInTrack(), axis);
        // The sign flips when reversed, because moving toward the track's upper end then lowers
        // the value. SetValue clamps a step that overshoots.
        const float step = (toward > 0) != Reversed() ? size_ : -size_;
        SetValue(value_ + step);
        return;
    }
    if (kind == PointerEventKind::BeginDrag) {
        // Grabbing the handle keeps the grip point under the finger; elsewhere it centres.
        Vec2 inHandle;
        // Cleared first, so a grip from an earlier drag cannot carry over when this press was
        // beside the handle.
        dragOffset_ = {};
        if (TrackPoint(data.pressPosition, p) && handle->ScreenPointToLocal(data.pressPosition, inHandle) &&
            handle->Rect().Contains(inHandle))
            dragOffset_ = p - HandleCenterInTrack();
        return;
    }
    if (!TrackPoint(data.position, p)) return;
    const float trackSize = Along(track->Rect().Size(), axis);
    const float remaining = trackSize * (1 - size_);
    // A handle that fills the track, or a track without length, leaves nothing to divide by.
    if (remaining <= 0) return;
    // Goes from pointer to handle centre to the handle's lower edge. On a 200-unit track with size
    // 0.2, a pointer at 120 and no grip offset give corner 100 of 160 remaining, so v is 0.625.
    const float corner = Along(p - dragOffset_, axis) - trackSize * size_ * 0.5f;
    const float v = corner / remaining;
    SetValue(Reversed() ? 1 - v : v);
}

} // namespace eng
