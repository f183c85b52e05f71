#pragma once
// A horizontal slider: the node's rect is the track, Value 0..1 the place of
// the handle along it. Pressing anywhere on the track jumps the value to the
// pointer, dragging follows it (what fingers expect of a volume control); the
// optional fill rect grows from the left edge to the handle.
#include "engine/ui/Listeners.h"
#include "engine/ui/Selectable.h"

namespace eng {

class ComponentRegistry;
class RectTransform;

class Slider final : public Selectable {
public:
    static constexpr const char* kTypeName = "Slider";
    static void RegisterType(ComponentRegistry& registry);

    float Value() const noexcept { return value_; }
    // Clamped to 0..1; the listeners hear of a change.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    Listeners<float>& OnValueChanged() noexcept { return onValueChanged_; }
    // Children of the track; `fill` may be null.
    void SetHandleAndFill(RectTransform* handle, RectTransform* fill);
    // Left and right step the value by a tenth.
    bool MoveWithKeys(NavigationInput arrow) override;

protected:
    void Awake() override;
    unsigned ControlEvents() const noexcept override;
    void OnControlEvent(PointerEventKind kind, PointerEventData& data) override;

private:
    void UpdateVisuals();

    Ref<RectTransform> handle_; // a child of the track: its anchors follow the value
    Ref<RectTransform> fill_;   // a child of the track, or none
    float value_ = 1;
    Listeners<float> onValueChanged_;
};

} // namespace eng
