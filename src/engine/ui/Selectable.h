#pragma once
// Base of the controls (buttons, scroll bars): interactable, a target graphic
// and a transition that shows its state: normal, highlighted (pointer over
// it, or selected with the keys), pressed, disabled. It is disabled when its
// own Interactable is off or a group above it is not interactable.
// An optional focus ring graphic is shown only while the keys select it, so a
// keyboard player tells the selection from a pointer resting on a control.
// Navigable off keeps the keys away (a full-screen "tap outside" catcher);
// FirstSelected makes it the one the first key press on its canvas picks.
#include "engine/render/Sprite.h"
#include "engine/render/SpriteField.h"
#include "engine/serial/TypeRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/serial/EnumField.h"
#include "engine/ui/Navigation.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UiComponent.h"

namespace eng {

enum class SelectionTransition { None, ColorTint, SpriteSwap };

template <>
struct EnumNames<SelectionTransition> {
    static constexpr const char* kKind = "transition";
    static constexpr std::array<std::pair<std::string_view, SelectionTransition>, 3> kValues{
        {{"None", SelectionTransition::None}, {"ColorTint", SelectionTransition::ColorTint},
         {"SpriteSwap", SelectionTransition::SpriteSwap}}};
};

struct ColorBlock {
    Color4 normal{1, 1, 1, 1};
    Color4 highlighted{0.96f, 0.96f, 0.96f, 1};
    Color4 pressed{0.78f, 0.78f, 0.78f, 1};
    Color4 disabled{0.78f, 0.78f, 0.78f, 0.5f};
    float multiplier = 1;
    float fadeDuration = 0.1f;
};

class Selectable : public UiComponent, public PointerHandler {
public:
    enum class State { Normal, Highlighted, Pressed, Disabled };

    bool Interactable() const noexcept { return interactable_; }
    void SetInteractable(bool on);
    // Its own flag and the groups above it, as they are now.
    bool IsInteractable() const noexcept;

    Graphic* TargetGraphic() const noexcept { return target_.TryGet(); }
    Graphic* FocusRing() const noexcept { return focusRing_.TryGet(); }
    void SetFocusRing(Graphic* ring);
    void SetTargetGraphic(Graphic* graphic);
    SelectionTransition Transition() const noexcept { return transition_; }
    void SetTransition(SelectionTransition t);
    ColorBlock Colors() const noexcept {
        return {normalColor_, highlightedColor_, pressedColor_, disabledColor_, colorMultiplier_, fadeDuration_};
    }
    void SetColors(const ColorBlock& colors);

    State CurrentState() const noexcept;

    bool Navigable() const noexcept { return navigable_; }
    void SetNavigable(bool on) noexcept { navigable_ = on; }
    bool FirstSelected() const noexcept { return firstSelected_; }
    void SetFirstSelected(bool on) noexcept { firstSelected_ = on; }

    // An arrow key while this control is selected: true when the control used
    // it (a slider's step), false to move the selection on.
    virtual bool MoveWithKeys(NavigationInput) { return false; }

    // The event system: the key selection moved onto or off this control.
    void SetSelectionShown(bool shown);
    bool SelectionShown() const noexcept { return selectionShown_; }
    // The layout: whether the groups above let it react; the state follows a change.
    void SyncGroups(bool groupsAllow);

    unsigned HandledEvents() const noexcept override;
    void OnPointerEvent(PointerEventKind kind, PointerEventData& data) override;

protected:
    Selectable() : UiComponent(UiRole::Selectable) {}

    // Registers the fields every control shares (Interactable, Transition,
    // TargetGraphic, the colours, the swap sprites).
    template <class T>
    static void RegisterSelectableFields(TypeBuilder<Component, T>& type);

    void Awake() override;
    void OnInterfaceEnable() override;
    void OnInterfaceDisable() override;
    // Derived controls react here; the base has updated the state already.
    virtual void OnControlEvent(PointerEventKind, PointerEventData&) {}
    virtual unsigned ControlEvents() const noexcept { return 0; }
    // Re-evaluates the state and starts its transition.
    void RefreshState(bool instant);

    bool interactable_ = true;
    bool navigable_ = true;
    bool firstSelected_ = false;
    Ref<Graphic> target_;
    Ref<Graphic> focusRing_;
    SelectionTransition transition_ = SelectionTransition::ColorTint;
    Color4 normalColor_ = ColorBlock{}.normal;
    Color4 highlightedColor_ = ColorBlock{}.highlighted;
    Color4 pressedColor_ = ColorBlock{}.pressed;
    Color4 disabledColor_ = ColorBlock{}.disabled;
    float colorMultiplier_ = 1;
    float fadeDuration_ = ColorBlock{}.fadeDuration;
    const Sprite* highlightedSprite_ = nullptr;
    const Sprite* pressedSprite_ = nullptr;
    const Sprite* disabledSprite_ = nullptr;

private:
    void Apply(State state, bool instant);
    void ShowFocusRing(bool shown);

    const Sprite* normalSprite_ = nullptr;
    bool pointerInside_ = false;
    bool pointerDown_ = false;
    bool selectionShown_ = false;
    bool groupsAllow_ = true;
    State shown_ = State::Normal;
    bool applied_ = false;
};

template <class T>
void Selectable::RegisterSelectableFields(TypeBuilder<Component, T>& type) {
    type.template Field<bool>("Interactable", &Selectable::interactable_)
        .template Field<bool>("Navigable", &Selectable::navigable_)
        .template Field<bool>("FirstSelected", &Selectable::firstSelected_)
        .template Field<SelectionTransition>("Transition", &Selectable::transition_)
        .template Field<Ref<Graphic>>("TargetGraphic", &Selectable::target_)
        .template Field<Ref<Graphic>>("FocusRing", &Selectable::focusRing_)
        .template Field<Color4>("NormalColor", &Selectable::normalColor_)
        .template Field<Color4>("HighlightedColor", &Selectable::highlightedColor_)
        .template Field<Color4>("PressedColor", &Selectable::pressedColor_)
        .template Field<Color4>("DisabledColor", &Selectable::disabledColor_)
        .template Field<float>("ColorMultiplier", &Selectable::colorMultiplier_)
        .template Field<float>("FadeDuration", &Selectable::fadeDuration_)
        .template Field<const Sprite*>("HighlightedSprite", &Selectable::highlightedSprite_)
        .template Field<const Sprite*>("PressedSprite", &Selectable::pressedSprite_)
        .template Field<const Sprite*>("DisabledSprite", &Selectable::disabledSprite_);
}

} // namespace eng
