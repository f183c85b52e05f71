#pragma once
// Base of every window: a node with an interface group whose alpha fades it in
// and out. The window manager shows and hides windows by class name; the game's
// windows override Init, which wires their controls and must be safe to repeat.
#include <functional>

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/serial/ComponentRegistry.h"
#include "engine/tween/TweenHandle.h"

namespace eng {
class CanvasGroup;
}

class ZUIWin : public eng::Component {
public:
    // Stays interactive when covered by another window and when hidden (scene).
    bool KeepInteractable = false;
    // The group on the window's own node; set by the window root.
    eng::Ref<eng::CanvasGroup> CGroup;

    virtual void Init() = 0;
    virtual void Show(std::function<void()> cb);
    virtual void OnShowOver() {}
    virtual void OnHideOver() {}
    virtual void Hide();
    virtual void OnRestoreFocus() {}

protected:
    bool IgnoreTimeScale = false; // the fades run on unscaled time when set
    float ShowDelay = 0;

private:
    void FinishFade();
    eng::TweenHandle fade_;
};

// Registers a window type with the fields every window has; add the window's own after it.
template <class T>
auto RegisterWindow(eng::ComponentRegistry& registry) {
    auto type = registry.Register<T>(T::kTypeName);
    type.Field("KeepInteractable", static_cast<bool T::*>(&T::KeepInteractable));
    return type;
}
