/*
 * Scrolls a content rect behind a viewport by changing the content's anchored position in response
 * to drags, the wheel, a vertical scrollbar and leftover velocity. These paths first call
 * UpdateBounds, which measures both rects in the viewport's space. CalculateOffset then tells how
 * far a move would leave a gap at an edge, and SetContentPosition applies the move and shifts the
 * cached bounds with it. LateUpdate springs back, glides, measures the drag's speed and finally
 * updates the scrollbar.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"
#include "engine/serial/ComponentRegistry.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"

namespace eng {
namespace {

// How far an elastic edge follows a pull past it: less and less, never past the view.
float RubberDelta(float overStretch, float viewSize) noexcept {
    if (viewSize <= 0) return 0;
    // With a view of 100, a pull of 100 gives (1 - 1 / 1.55) * 100, about 35.5; the sign follows
    // the pull.
    return (1 - 1 / (std::fabs(overStretch) * 0.55f / viewSize + 1)) * viewSize * (overStretch < 0 ? -1.0f : 1.0f);
}

// Critically damped spring toward `target`, as smooth-damp curves go.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) noexcept {
    // Keeps the division below from hitting zero.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2 / smoothTime, x = omega * dt;
    // Approximates exp(-x). It stays between 0 and 1 for any positive step, so a long frame cannot
    // make the spring blow up.
    const float e = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float result = target + (change + temp) * e;
    // True when the step has reached or passed the target from either side; it then lands exactly
    // there and its velocity becomes zero.
    if ((target - current > 0) == (result > target)) {
        result = target;
        velocity = dt > 0 ? (result - target) / dt : 0;
    }
    return result;
}

Vec2 Component2(Vec2 v, bool x, bool y) noexcept { return {x ? v.x : 0, y ? v.y : 0}; }

} // namespace

void ScrollRect::RegisterType(ComponentRegistry& registry) {
    auto type = registry.Register<ScrollRect>(kTypeName);
    RegisterScrollFields(type);
}

RectTransform* ScrollRect::Content() const noexcept { return content_.TryGet(); }
void ScrollRect::SetContent(RectTransform* content) noexcept { content_ = Ref<RectTransform>(content); }
void ScrollRect::SetViewport(RectTransform* viewport) noexcept { viewport_ = Ref<RectTransform>(viewport); }

void ScrollRect::SetVerticalScrollbar(Scrollbar* bar) {
    verticalScrollbar_ = Ref<Scrollbar>(bar);
    // While inactive, the hook waits for OnInterfaceEnable.
    if (IsActiveAndEnabled()) HookScrollbar();
}

// Without a viewport of its own, the scroll rect's node serves as the view.
RectTransform* ScrollRect::Viewport() const noexcept {
    if (RectTransform* v = viewport_.TryGet()) return v;
    return GetNode().GetComponent<RectTransform>();
}

Scrollbar* ScrollRect::VerticalScrollbar() const noexcept { return verticalScrollbar_.TryGet(); }

unsigned ScrollRect::HandledEvents() const noexcept {
    return EventBit(PointerEventKind::InitializePotentialDrag) | EventBit(PointerEventKind::BeginDrag) |
           EventBit(PointerEventKind::Drag) | EventBit(PointerEventKind::EndDrag) | EventBit(PointerEventKind::Scroll);
}

void ScrollRect::OnInterfaceEnable() { HookScrollbar(); }

void ScrollRect::OnInterfaceDisable() {
    // Ends the drag and the glide, so neither resumes when the component is enabled again.
    dragging_ = false;
    velocity_ = {};
}

void ScrollRect::HookScrollbar() {
    Scrollbar* bar = verticalScrollbar_.TryGet();
    if (!bar || bar == hooked_) return;
    hooked_ = bar;
    // The listener is not removed when another bar is set, so it checks that its bar is still the
    // current one. It holds Refs rather than raw pointers and does nothing once the scroll rect is
    // gone.
    bar->OnValueChanged().AddListener([self = Ref<ScrollRect>(this), bar = Ref<Scrollbar>(bar)](float value) {
        ScrollRect* s = self.TryGet();
        if (s && s->IsActiveAndEnabled() && s->VerticalScrollbar() == bar.TryGet()) s->SetVerticalNormalizedPosition(value);
    });
}

// On false the bounds must not be used: content or viewport is absent, or the viewport's transform
// has no inverse.
bool ScrollRect::UpdateBounds() {
    RectTransform* content = Content();
    RectTransform* view = Viewport();
    if (!content || !view) return false;
    viewBounds_ = view->Rect();
    // The content's corners in the viewport's space.
    Affine2 toView;
    if (!view->Frame().toCanvas.Invert(toView)) return false;
    const auto corners = content->CanvasCorners();
    Vec2 lo = toView.Apply(corners[0]), hi = lo;
    for (const Vec2& c : corners) {
        const Vec2 p = toView.Apply(c);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    // Content smaller than the view counts as view-sized, held where its pivot says.
    Vec2 size = hi - lo, centre = (lo + hi) * 0.5f;
    // Take a view from 0 to 300 and content from 200 to 300 with pivot y 1. The excess is 200, the
    // centre moves from 250 to 150 and the bounds become 0 to 300, so content resting at the top
    // needs no correction.
    const Vec2 excess = viewBounds_.Size() - size, pivot = content->Pivot();
    if (excess.x > 0) {
        centre.x -= excess.x * (pivot.x - 0.5f);
        size.x = viewBounds_.Width();
    }
    if (excess.y > 0) {
        centre.y -= excess.y * (pivot.y - 0.5f);
        size.y = viewBounds_.Height();
    }
    contentBounds_ = {centre.x - size.x * 0.5f, centre.y - size.y * 0.5f, centre.x + size.x * 0.5f, centre.y + size.y * 0.5f};
    return true;
}

// Returns the correction to add to a move of `delta` so that no gap opens at an edge. With a view
// from 0 to 100 and content from 0 to 300, a delta of 20 gives -20. UpdateBounds makes the content
// at least view-sized, so beyond rounding only one edge per axis can show a gap; the 0.001 margin
// ignores rounding.
Vec2 ScrollRect::CalculateOffset(Vec2 delta) const noexcept {
    Vec2 offset{};
    if (movement_ == MovementType::Unrestricted) return offset;
    if (horizontal_) {
        const float minOffset = viewBounds_.xMin - (contentBounds_.xMin + delta.x);
        const float maxOffset = viewBounds_.xMax - (contentBounds_.xMax + delta.x);
        if (minOffset < -0.001f) offset.x = minOffset;
        else if (maxOffset > 0.001f) offset.x = maxOffset;
    }
    if (vertical_) {
        const float minOffset = viewBounds_.yMin - (contentBounds_.yMin + delta.y);
        const float maxOffset = viewBounds_.yMax - (contentBounds_.yMax + delta.y);
        if (maxOffset > 0.001f) offset.y = maxOffset;
        else if (minOffset < -0.001f) offset.y = minOffset;
    }
    return offset;
}

void ScrollRect::SetContentPosition(Vec2 position) {
    RectTransform* content = Content();
    if (!content) return;
    const Vec2 now = content->AnchoredPosition();
    // An axis that does not scroll keeps its current position, whatever the caller asks for.
    const Vec2 next{horizontal_ ? position.x : now.x, vertical_ ? position.y : now.y};
    if (next == now) return;
    // Moving the content moves its bounds alike; no new layout is needed to know them.
    const Vec2 shift = next - now;
    contentBounds_ = {contentBounds_.xMin + shift.x, contentBounds_.yMin + shift.y, contentBounds_.xMax + shift.x,
                      contentBounds_.yMax + shift.y};
    content->SetAnchoredPosition(next);
}

// 0 shows the bottom of the content and 1 the top. With a view from 0 to 100 and content from -150
// to 150, 200 units are hidden and the result is 150 / 200 = 0.75.
float ScrollRect::VerticalNormalizedPosition() {
    if (!UpdateBounds()) return 0;
    const float hidden = contentBounds_.Height() - viewBounds_.Height();
    if (hidden <= 0) return contentBounds_.yMin > viewBounds_.yMin ? 1.0f : 0.0f;
    return (viewBounds_.yMin - contentBounds_.yMin) / hidden;
}

void ScrollRect::SetVerticalNormalizedPosition(float value) {
    RectTransform* content = Content();
    if (!content || !UpdateBounds()) return;
    const float hidden = contentBounds_.Height() - viewBounds_.Height();
    const float wantedMin = viewBounds_.yMin - std::clamp(value, 0.0f, 1.0f) * hidden;
    const Vec2 p = content->AnchoredPosition();
    // A value that matches the current position moves nothing and leaves a running glide alone.
    if (std::fabs(wantedMin - contentBounds_.yMin) > 0.01f) {
        const bool wasVertical = vertical_;
        // SetContentPosition ignores y while vertical scrolling is off, so it is switched on for
        // this one call.
        vertical_ = true;
        SetContentPosition({p.x, p.y + wantedMin - contentBounds_.yMin});
        vertical_ = wasVertical;
        velocity_.y = 0;
    }
}

void ScrollRect::OnPointerEvent(PointerEventKind kind, PointerEventData& data) {
    RectTransform* view = Viewport();
    RectTransform* content = Content();
    if (!view || !content) return;
    switch (kind) {
    // A press stops a glide even if no drag follows.
    case PointerEventKind::InitializePotentialDrag: velocity_ = {}; break;
    case PointerEventKind::BeginDrag:
        // From where the press began: the content stays under the finger, threshold included.
        if (!UpdateBounds() || !view->ScreenPointToLocal(data.pressPosition, pointerStart_)) return;
        contentStart_ = content->AnchoredPosition();
        dragging_ = true;
        break;
    case PointerEventKind::Drag: {
        Vec2 local;
        if (!dragging_ || !UpdateBounds() || !view->ScreenPointToLocal(data.position, local)) return;
        // Measured from the start of the drag rather than summed per event, so corrections at an
        // edge do not build up into drift.
        Vec2 position = contentStart_ + (local - pointerStart_);
        const Vec2 offset = CalculateOffset(position - content->AnchoredPosition());
        position = position + offset;
        if (movement_ == MovementType::Elastic) {
            // The position already sits at the edge here; this lets it go past by the damped
            // amount. Pulled 100 too far right in a view 100 wide, the offset is -100 and the
            // content ends about 35.5 past the edge.
            if (offset.x != 0) position.x -= RubberDelta(offset.x, viewBounds_.Width());
            if (offset.y != 0) position.y -= RubberDelta(offset.y, viewBounds_.Height());
        }
        SetContentPosition(position);
        break;
    }
    // The velocity is kept, and LateUpdate glides on with it.
    case PointerEventKind::EndDrag: dragging_ = false; break;
    case PointerEventKind::Scroll: {
        if (!UpdateBounds()) return;
        // Rolling away from the user moves the content down, which reveals what lies above.
        Vec2 delta{data.scrollDelta.x, -data.scrollDelta.y};
        // One scrolling axis takes either wheel direction.
        if (vertical_ && !horizontal_) delta = {0, std::fabs(delta.x) > std::fabs(delta.y) ? delta.x : delta.y};
        if (horizontal_ && !vertical_) delta = {std::fabs(delta.y) > std::fabs(delta.x) ? delta.y : delta.x, 0};
        Vec2 position = content->AnchoredPosition() + delta * scrollSensitivity_;
        // Elastic content stops at the edge here too; only a drag stretches it.
        if (movement_ != MovementType::Unrestricted) position = position + CalculateOffset(position - content->AnchoredPosition());
        velocity_ = {};
        SetContentPosition(position);
        break;
    }
    default: break;
    }
}

void ScrollRect::LateUpdate() {
    RectTransform* content = Content();
    if (!content || !UpdateBounds()) return;
    HookScrollbar();
    // Unscaled time keeps the scrolling speed independent of the game's time scale.
    const float dt = Clock().UnscaledDeltaTime();
    const Vec2 offset = CalculateOffset({});
    if (!dragging_ && (offset != Vec2{} || velocity_ != Vec2{}) && dt > 0) {
        Vec2 position = content->AnchoredPosition();
        for (Axis axis : {Axis::Horizontal, Axis::Vertical}) {
            float v = Along(velocity_, axis);
            float p = Along(position, axis);
            const float off = Along(offset, axis);
            if (movement_ == MovementType::Elastic && off != 0) {
                // `p + off` is the position where the edge meets the view again.
                p = SmoothDamp(p, p + off, v, elasticity_, dt);
                if (std::fabs(v) < 1) v = 0;
            } else if (inertia_) {
                // Raising the rate to dt makes the slowdown independent of frame rate: a rate of
                // 0.25 halves the speed in half a second, however many frames that takes.
                v *= std::pow(decelerationRate_, dt);
                // The decay alone would never reach zero, so speeds below one unit per second are
                // cut off.
                if (std::fabs(v) < 1) v = 0;
                p += v * dt;
            } else {
                v = 0;
            }
            SetAlong(velocity_, axis, v);
            SetAlong(position, axis, p);
        }
        velocity_ = Component2(velocity_, horizontal_, vertical_);
        if (movement_ == MovementType::Clamped) position = position + CalculateOffset(position - content->AnchoredPosition());
        SetContentPosition(position);
    }
    if (dragging_ && inertia_ && dt > 0) {
        // Blends towards the speed of the last frame to even out jerky input. A dt of 0.02 gives
        // it a weight of 0.2; from 0.1 on it replaces the old velocity.
        const Vec2 now = (content->AnchoredPosition() - previousPosition_) * (1 / dt);
        velocity_ = Lerp(velocity_, now, std::min(1.0f, dt * 10));
    }
    // Must follow the speed measurement above, which needs the last frame's position. It also runs
    // without a drag, so the first dragged frame has a valid start.
    previousPosition_ = content->AnchoredPosition();
    UpdateScrollbars(CalculateOffset({}));
}

void ScrollRect::UpdateScrollbars(Vec2 offset) {
    Scrollbar* bar = VerticalScrollbar();
    if (!bar) return;
    const float contentHeight = contentBounds_.Height();
    // The handle shrinks while the content is pulled past an edge: a view of 100, content of 300
    // and an offset of 20 give 80 / 300, about 0.27.
    bar->SetSize(contentHeight > 0 ? std::clamp((viewBounds_.Height() - std::fabs(offset.y)) / contentHeight, 0.0f, 1.0f) : 1.0f);
    const float hidden = contentHeight - viewBounds_.Height();
    // Notifying here would send the value back through the listener from HookScrollbar and move
    // the content again.
    bar->SetValueWithoutNotify(hidden > 0 ? (viewBounds_.yMin - contentBounds_.yMin) / hidden : 1.0f);
}

} // namespace eng
