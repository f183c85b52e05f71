#pragma once
// Base of the interface components. The canvas walks its subtree once per
// layout and sorts what it meets by kind and role, without casts. Every
// enable and disable bumps a shared counter, so the lists a canvas built for
// picking are rebuilt before they could point at a piece that went away.
#include <cstdint>

#include "engine/scene/Component.h"

namespace eng {

enum class UiRole : std::uint8_t {
    Rect,       // RectTransform
    Graphic,    // Image, Label
    Group,      // CanvasGroup
    Mask,       // RectMask
    Layout,     // GridLayout
    Fitter,     // ContentSizeFitter
    Rule,       // RectRule: sizes the rect from its parent's
    Canvas,     // a nested canvas draws its own subtree
    Selectable, // Button, Scrollbar
    Pointer,    // EventTrigger: pointer bindings make a control of the node
    Other,      // ScrollRect
};

class UiComponent : public Component {
public:
    UiRole Role() const noexcept { return role_; }
    // Changes whenever any interface component anywhere is enabled or disabled.
    static std::uint64_t StructureGeneration() noexcept;

protected:
    explicit UiComponent(UiRole role) noexcept : Component(ComponentKind::Interface), role_(role) {}

    void OnEnable() final;
    void OnDisable() final;
    virtual void OnInterfaceEnable() {}
    virtual void OnInterfaceDisable() {}

private:
    UiRole role_;
};

// Tells the canvas above `c` that what it laid out changed: a change stamp on
// its node (no-op outside a canvas or before `c` is attached).
void MarkCanvasDirty(const Component& c) noexcept;

} // namespace eng
