/*
 * Passes arrow and submit keys on the field to two callbacks, and only while the control is
 * interactable.
 */
#include "gameui/battle/FieldCursor.h"

#include "engine/serial/ComponentRegistry.h"

void FieldCursor::RegisterType(eng::ComponentRegistry& registry) {
    auto type = registry.Register<FieldCursor>(kTypeName);
    RegisterSelectableFields(type);
}

void FieldCursor::Awake() {
    Selectable::Awake();
    // The field's image is clear: a tint would paint the map over.
    transition_ = eng::SelectionTransition::None;
}

bool FieldCursor::MoveWithKeys(eng::NavigationInput arrow) {
    if (IsInteractable() && onStep) onStep(arrow);
    // The arrow is reported as taken even when the field is disabled or no handler is set.
    return true;
}

void FieldCursor::OnControlEvent(eng::PointerEventKind kind, eng::PointerEventData&) {
    if (kind == eng::PointerEventKind::Submit && IsInteractable() && onTap) onTap();
}
