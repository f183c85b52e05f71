#pragma once
// A push button: a click (or the keyboard's submit while selected) on an
// interactable button runs its click listeners once.
#include "engine/ui/Listeners.h"
#include "engine/ui/Selectable.h"

namespace eng {

class ComponentRegistry;

class Button final : public Selectable {
public:
    static constexpr const char* kTypeName = "Button";
    static void RegisterType(ComponentRegistry& registry);

    Listeners<>& OnClick() noexcept { return onClick_; }
    // What a click does: runs the listeners if the button is interactable and live.
    void Press();

protected:
    unsigned ControlEvents() const noexcept override;
    void OnControlEvent(PointerEventKind kind, PointerEventData& data) override;

private:
    Listeners<> onClick_;
};

} // namespace eng
