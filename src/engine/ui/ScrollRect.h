#pragma once
// A scroll view: a content rect that slides inside a viewport rect (put a
// RectMask on the viewport to clip it). Dragging moves the content with the
// pointer, a released drag glides on and slows down, elastic bounds spring
// back, the wheel scrolls by ScrollSensitivity units a notch. An attached
// scroll bar shows and sets the position. The content is a direct, unrotated
// and unscaled child of the viewport; positions are canvas units.
#include "engine/serial/TypeRegistry.h"
#include "engine/serial/EnumField.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectMath.h"
#include "engine/ui/UiComponent.h"

namespace eng {

class ComponentRegistry;
class RectTransform;
class Scrollbar;

enum class MovementType { Unrestricted, Elastic, Clamped };

template <>
struct EnumNames<MovementType> {
    static constexpr const char* kKind = "movement type";
    static constexpr std::array<std::pair<std::string_view, MovementType>, 3> kValues{
        {{"Unrestricted", MovementType::Unrestricted}, {"Elastic", MovementType::Elastic}, {"Clamped", MovementType::Clamped}}};
};

class ScrollRect : public UiComponent, public PointerHandler {
public:
    static constexpr const char* kTypeName = "ScrollRect";
    static void RegisterType(ComponentRegistry& registry);

    ScrollRect() : UiComponent(UiRole::Other) {}

    RectTransform* Content() const noexcept;
    void SetContent(RectTransform* content) noexcept;
    // The viewport; its own rect when none is set.
    RectTransform* Viewport() const noexcept;
    void SetViewport(RectTransform* viewport) noexcept;
    Scrollbar* VerticalScrollbar() const noexcept;
    void SetVerticalScrollbar(Scrollbar* bar);
    MovementType Movement() const noexcept { return movement_; }
    void SetMovement(MovementType m) noexcept { movement_ = m; }
    bool Inertia() const noexcept { return inertia_; }
    void SetInertia(bool on) noexcept { inertia_ = on; }

    // 0 shows the bottom of the content, 1 its top.
    float VerticalNormalizedPosition();
    void SetVerticalNormalizedPosition(float value);
    Vec2 Velocity() const noexcept { return velocity_; }
    void StopMovement() noexcept { velocity_ = {}; }

    unsigned HandledEvents() const noexcept override;
    void OnPointerEvent(PointerEventKind kind, PointerEventData& data) override;

protected:
    template <class T>
    static void RegisterScrollFields(TypeBuilder<Component, T>& type);

    void LateUpdate() override;
    void OnInterfaceEnable() override;
    void OnInterfaceDisable() override;
    // After every move: the scroll bar shows where the content is. Derived
    // views may adjust the bar afterwards.
    virtual void UpdateScrollbars(Vec2 offset);

    Ref<RectTransform> content_;
    Ref<RectTransform> viewport_;
    Ref<Scrollbar> verticalScrollbar_;
    bool horizontal_ = false;
    bool vertical_ = true;
    MovementType movement_ = MovementType::Elastic;
    float elasticity_ = 0.1f;
    bool inertia_ = true;
    float decelerationRate_ = 0.135f;
    float scrollSensitivity_ = 24;

private:
    bool UpdateBounds();
    Vec2 CalculateOffset(Vec2 delta) const noexcept;
    void SetContentPosition(Vec2 position);
    void HookScrollbar();

    UiRect viewBounds_;
    UiRect contentBounds_;
    Vec2 velocity_{};
    Vec2 previousPosition_{};
    Vec2 pointerStart_{};
    Vec2 contentStart_{};
    bool dragging_ = false;
    Scrollbar* hooked_ = nullptr;
};

template <class T>
void ScrollRect::RegisterScrollFields(TypeBuilder<Component, T>& type) {
    type.template Field<Ref<RectTransform>>("Content", &ScrollRect::content_)
        .template Field<Ref<RectTransform>>("Viewport", &ScrollRect::viewport_)
        .template Field<Ref<Scrollbar>>("VerticalScrollbar", &ScrollRect::verticalScrollbar_)
        .template Field<bool>("Horizontal", &ScrollRect::horizontal_)
        .template Field<bool>("Vertical", &ScrollRect::vertical_)
        .template Field<MovementType>("MovementType", &ScrollRect::movement_)
        .template Field<float>("Elasticity", &ScrollRect::elasticity_)
        .template Field<bool>("Inertia", &ScrollRect::inertia_)
        .template Field<float>("DecelerationRate", &ScrollRect::decelerationRate_)
        .template Field<float>("ScrollSensitivity", &ScrollRect::scrollSensitivity_);
}

} // namespace eng
