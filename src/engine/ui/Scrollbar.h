#pragma once
// A scroll bar: a handle that slides along its parent (the track). Value
// 0..1 is the handle's place, Size 0..1 its share of the track. Dragging the
// handle or pressing the track (one page toward the pointer) changes the
// value and tells the listeners; a scroll view drives it the other way.
#include "engine/ui/Listeners.h"
#include "engine/ui/Selectable.h"

namespace eng {

class ComponentRegistry;
class RectTransform;

enum class ScrollbarDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

template <>
struct EnumNames<ScrollbarDirection> {
    static constexpr const char* kKind = "scroll bar direction";
    static constexpr std::array<std::pair<std::string_view, ScrollbarDirection>, 4> kValues{
        {{"LeftToRight", ScrollbarDirection::LeftToRight}, {"RightToLeft", ScrollbarDirection::RightToLeft},
         {"BottomToTop", ScrollbarDirection::BottomToTop}, {"TopToBottom", ScrollbarDirection::TopToBottom}}};
};

class Scrollbar final : public Selectable {
public:
    static constexpr const char* kTypeName = "Scrollbar";
    static void RegisterType(ComponentRegistry& registry);

    RectTransform* Handle() const noexcept { return handle_.TryGet(); }
    void SetHandle(RectTransform* handle);
    ScrollbarDirection Direction() const noexcept { return direction_; }
    float Value() const noexcept { return value_; }
    // Clamped to 0..1; the listeners hear of a change.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    float Size() const noexcept { return size_; }
    void SetSize(float size);
    Listeners<float>& OnValueChanged() noexcept { return onValueChanged_; }

protected:
    void Awake() override;
    unsigned ControlEvents() const noexcept override;
    void OnControlEvent(PointerEventKind kind, PointerEventData& data) override;

private:
    Axis MovementAxis() const noexcept;
    bool Reversed() const noexcept;
    void UpdateHandle();
    // The pointer in the track's space, measured from the track's lower-left corner.
    bool TrackPoint(Vec2 screen, Vec2& out) const;
    Vec2 HandleCenterInTrack() const;

    Ref<RectTransform> handle_;
    ScrollbarDirection direction_ = ScrollbarDirection::BottomToTop;
    float value_ = 0;
    float size_ = 0.2f;
    Listeners<float> onValueChanged_;
    Vec2 dragOffset_{};
};

} // namespace eng
