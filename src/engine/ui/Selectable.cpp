/*
 * Derives one visual state from the interactable flag, the groups above, the pointer flags and the
 * key selection, then shows it on a target graphic. Setters and pointer events change their input
 * first and then call RefreshState, which skips the transition if that state is already shown.
 * Clearing applied_ forces the next refresh to apply the state again, which is needed whenever the
 * target or the look changes. Derived controls receive their events through OnControlEvent after
 * the refresh.
 */
#include "engine/ui/Selectable.h"

#include "engine/scene/Node.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace eng {

bool Selectable::IsInteractable() const noexcept { return interactable_ && IsInteractableInHierarchy(GetNode()); }

void Selectable::SetInteractable(bool on) {
    if (on != interactable_) MarkCanvasDirty(*this); // the keys' list holds interactable controls
    interactable_ = on;
    RefreshState(false);
}

// The new image's current sprite becomes the one for the normal state; a target that is not an
// Image leaves none.
void Selectable::SetTargetGraphic(Graphic* graphic) {
    target_ = Ref<Graphic>(graphic);
    normalSprite_ = nullptr;
    if (auto* image = dynamic_cast<Image*>(graphic)) normalSprite_ = image->GetSprite();
    applied_ = false;
    RefreshState(true);
}

void Selectable::SetFocusRing(Graphic* ring) {
    focusRing_ = Ref<Graphic>(ring);
    RefreshState(true);
}

void Selectable::SetTransition(SelectionTransition t) {
    transition_ = t;
    applied_ = false;
    RefreshState(true);
}

void Selectable::SetColors(const ColorBlock& c) {
    normalColor_ = c.normal;
    highlightedColor_ = c.highlighted;
    pressedColor_ = c.pressed;
    disabledColor_ = c.disabled;
    colorMultiplier_ = c.multiplier;
    fadeDuration_ = c.fadeDuration;
    applied_ = false;
    RefreshState(true);
}

// The order sets the priority: disabled beats pressed, and pressed beats highlighted. Dragging a
// held pointer off the control drops Pressed, and bringing it back restores it, since pointerDown_
// lasts until Up.
Selectable::State Selectable::CurrentState() const noexcept {
    if (!IsInteractable()) return State::Disabled;
    if (pointerDown_ && pointerInside_) return State::Pressed;
    if (pointerInside_ || selectionShown_) return State::Highlighted;
    return State::Normal;
}

void Selectable::SetSelectionShown(bool shown) {
    selectionShown_ = shown;
    RefreshState(false);
}

// groupsAllow_ only detects a change here; CurrentState asks the hierarchy itself.
void Selectable::SyncGroups(bool groupsAllow) {
    if (groupsAllow == groupsAllow_) return;
    groupsAllow_ = groupsAllow;
    RefreshState(false);
}

void Selectable::Awake() {
    // The graphic on the control's own node is the usual target.
    if (target_.IsNull())
        if (auto* g = GetNode().GetComponent<Graphic>()) target_ = Ref<Graphic>(g);
    // Must be read before a sprite swap, or a highlighted or pressed sprite would be kept as the
    // normal one.
    if (auto* image = dynamic_cast<Image*>(target_.TryGet())) normalSprite_ = image->GetSprite();
}

void Selectable::OnInterfaceEnable() {
    applied_ = false;
    RefreshState(true);
}

// Pointer flags are dropped so that enabling again does not start out pressed or highlighted.
// Apply is called directly because RefreshState does nothing on an inactive control. The key
// selection flag is kept.
void Selectable::OnInterfaceDisable() {
    pointerInside_ = pointerDown_ = false;
    // A disabled control leaves its graphic as it found it.
    Apply(State::Normal, true);
    ShowFocusRing(false);
    applied_ = false;
}

unsigned Selectable::HandledEvents() const noexcept {
    return EventBit(PointerEventKind::Enter) | EventBit(PointerEventKind::Exit) | EventBit(PointerEventKind::Down) |
           EventBit(PointerEventKind::Up) | ControlEvents();
}

void Selectable::OnPointerEvent(PointerEventKind kind, PointerEventData& data) {
    switch (kind) {
    case PointerEventKind::Enter: pointerInside_ = true; break;
    case PointerEventKind::Exit: pointerInside_ = false; break;
    case PointerEventKind::Down:
        // A press that begins while disabled is not remembered, so enabling the control under a
        // held pointer does not show Pressed. Up clears the flag in either case.
        if (IsInteractable()) pointerDown_ = true;
        break;
    case PointerEventKind::Up: pointerDown_ = false; break;
    default: break;
    }
    RefreshState(false);
    // The mask is tested again because the base also subscribes to events the derived control may
    // not have asked for.
    if (ControlEvents() & EventBit(kind)) OnControlEvent(kind, data);
}

void Selectable::RefreshState(bool instant) {
    // Inputs changed while inactive stay stored, and OnInterfaceEnable shows their result.
    if (!IsActiveAndEnabled()) return;
    const State s = CurrentState();
    // Runs before the early return because selection can change while the state does not, as when
    // a control under the pointer is then selected with the keys.
    ShowFocusRing(selectionShown_ && s != State::Disabled);
    if (applied_ && s == shown_) return;
    Apply(s, instant || !applied_);
    shown_ = s;
    applied_ = true;
}

void Selectable::ShowFocusRing(bool shown) {
    if (Graphic* ring = focusRing_.TryGet(); ring && ring->Enabled() != shown) ring->SetEnabled(shown);
}

void Selectable::Apply(State state, bool instant) {
    Graphic* target = target_.TryGet();
    if (!target) return;
    if (transition_ == SelectionTransition::ColorTint) {
        const Color4 c = state == State::Disabled      ? disabledColor_
                         : state == State::Pressed     ? pressedColor_
                         : state == State::Highlighted ? highlightedColor_
                                                       : normalColor_;
        target->CrossFadeColor(c * colorMultiplier_, instant ? 0.0f : fadeDuration_, true, true);
    } else if (transition_ == SelectionTransition::SpriteSwap) {
        if (auto* image = dynamic_cast<Image*>(target)) {
            const Sprite* s = state == State::Disabled      ? disabledSprite_
                              : state == State::Pressed     ? pressedSprite_
                              : state == State::Highlighted ? highlightedSprite_
                                                            : nullptr;
            // Normal, or a state without its own sprite, falls back to the recorded normal sprite.
            image->SetSprite(s ? s : normalSprite_);
        }
    }
}

} // namespace eng
