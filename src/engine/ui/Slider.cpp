/*
 * Maps a horizontal pointer position on the node's own rect, or a left or right key, to a value
 * from 0 to 1. Both routes go through SetValue, which clamps, re-anchors the handle and fill, and
 * then tells listeners if the value changed. The Selectable base handles the visual state and
 * forwards the pointer events named in ControlEvents.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"
#include "engine/serial/ComponentRegistry.h"
#include "engine/ui/RectTransform.h"

namespace eng {
namespace {

float Clamp01(float v) noexcept { return std::isnan(v) ? 0 : std::clamp(v, 0.0f, 1.0f); }

// Equal lo and hi collapse the anchors to a vertical line, which is how the handle is placed; the
// fill spans from 0 to the value. Unchanged anchors are not written again.
void SetHorizontalAnchors(RectTransform& rect, float lo, float hi) {
    RectAnchoring a = rect.Anchoring();
    a.anchorMin = {lo, 0};
    a.anchorMax = {hi, 1};
    if (!(a == rect.Anchoring())) rect.SetAnchoring(a);
}

} // namespace

void Slider::RegisterType(ComponentRegistry& registry) {
    auto type = registry.Register<Slider>(kTypeName);
    RegisterSelectableFields(type);
    type.Field("Handle", &Slider::handle_).Field("Fill", &Slider::fill_).Field("Value", &Slider::value_);
}

void Slider::Awake() {
    // The handle shows the state unless the scene names another graphic.
    if (target_.IsNull())
        if (RectTransform* h = handle_.TryGet())
            if (auto* g = h->GetNode().GetComponent<Graphic>()) target_ = Ref<Graphic>(g);
    // Runs after the handle's graphic is chosen, since the base fills an empty target from this
    // node.
    Selectable::Awake();
    value_ = Clamp01(value_);
    UpdateVisuals();
}

void Slider::SetHandleAndFill(RectTransform* handle, RectTransform* fill) {
    handle_ = Ref<RectTransform>(handle);
    fill_ = Ref<RectTransform>(fill);
    UpdateVisuals();
}

void Slider::SetValue(float value) {
    value = Clamp01(value);
    if (value == value_) return;
    value_ = value;
    UpdateVisuals();
    onValueChanged_.Invoke(Describe(), value_);
}

// Lets a caller mirror an outside value without triggering listeners.
void Slider::SetValueWithoutNotify(float value) {
    value_ = Clamp01(value);
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    if (RectTransform* h = handle_.TryGet()) SetHorizontalAnchors(*h, value_, value_);
    if (RectTransform* f = fill_.TryGet()) SetHorizontalAnchors(*f, 0, value_);
}

bool Slider::MoveWithKeys(NavigationInput arrow) {
    if (arrow != NavigationInput::Left && arrow != NavigationInput::Right) return false;
    if (IsInteractable()) {
        // On the tenths, so ten presses from anywhere reach an end.
        const float tenths = std::round(value_ * 10) + (arrow == NavigationInput::Right ? 1.0f : -1.0f);
        SetValue(tenths / 10);
    }
    // Left and right count as used even at an end or when disabled, so the selection stays here.
    return true;
}

unsigned Slider::ControlEvents() const noexcept {
    return EventBit(PointerEventKind::Down) | EventBit(PointerEventKind::BeginDrag) | EventBit(PointerEventKind::Drag);
}

// The event kind is ignored because all three subscribed kinds set the value from the current
// pointer position. With a rect from -100 to 100, a local x of 50 gives 150 / 200 = 0.75.
void Slider::OnControlEvent(PointerEventKind, PointerEventData& data) {
    if (!IsInteractable()) return;
    auto* track = GetNode().GetComponent<RectTransform>();
    Vec2 local;
    if (!track || !track->ScreenPointToLocal(data.position, local)) return;
    const UiRect r = track->Rect();
    if (r.Width() <= 0) return;
    SetValue((local.x - r.Min().x) / r.Width());
}

} // namespace eng
