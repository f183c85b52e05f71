/*
 * Turns a click or a submit into one run of the click listeners; ControlEvents names the same two
 * kinds that OnControlEvent tests for, so a new trigger must be added to both.
 */
#include "engine/ui/Button.h"

#include "engine/serial/ComponentRegistry.h"

namespace eng {

void Button::RegisterType(ComponentRegistry& registry) {
    auto type = registry.Register<Button>(kTypeName);
    RegisterSelectableFields(type);
}

void Button::Press() {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    onClick_.Invoke(Describe());
}

unsigned Button::ControlEvents() const noexcept {
    return EventBit(PointerEventKind::Click) | EventBit(PointerEventKind::Submit);
}

void Button::OnControlEvent(PointerEventKind kind, PointerEventData&) {
    if (kind == PointerEventKind::Click || kind == PointerEventKind::Submit) Press();
}

} // namespace eng
