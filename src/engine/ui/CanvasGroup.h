#pragma once
// An interface group: a node and its subtree share one alpha (multiplied down
// the tree) and the flags interactable and blocks-pointer (each off for the
// whole subtree once any group above turns it off). A group at alpha 0 or not
// blocking lets the pointer through to what lies behind; a group that is not
// interactable still catches the pointer but its controls do not react.
#include "engine/ui/UiComponent.h"

namespace eng {

class ComponentRegistry;
class Node;

class CanvasGroup final : public UiComponent {
public:
    static constexpr const char* kTypeName = "CanvasGroup";
    static void RegisterType(ComponentRegistry& registry);

    CanvasGroup() : UiComponent(UiRole::Group) {}

    float Alpha() const noexcept { return alpha_; }
    // Clamped to 0..1. The setters tell the canvas, so picking sees them at once.
    void SetAlpha(float alpha) noexcept;
    bool Interactable() const noexcept { return interactable_; }
    void SetInteractable(bool on) noexcept;
    bool BlocksPointer() const noexcept { return blocksPointer_; }
    void SetBlocksPointer(bool on) noexcept;

protected:
    void Awake() override;

private:
    float alpha_ = 1;
    bool interactable_ = true;
    bool blocksPointer_ = true;
};

// Whether controls on `node` may react: no enabled group on it or above it
// has interactable off.
bool IsInteractableInHierarchy(const Node& node) noexcept;

} // namespace eng
