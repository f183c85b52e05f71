#include "engine/ui/CanvasGroup.h"

#include "engine/scene/Node.h"
#include "engine/serial/ComponentRegistry.h"
#include "engine/ui/Canvas.h"

namespace eng {

void CanvasGroup::RegisterType(ComponentRegistry& registry) {
    registry.Register<CanvasGroup>(kTypeName)
        .Field("Alpha", &CanvasGroup::alpha_)
        .Field("Interactable", &CanvasGroup::interactable_)
        .Field("BlocksPointer", &CanvasGroup::blocksPointer_);
}

void CanvasGroup::Awake() { SetAlpha(alpha_); } // a file value outside 0..1 is clamped

void CanvasGroup::SetAlpha(float alpha) noexcept {
    const float clamped = alpha < 0 ? 0 : alpha > 1 ? 1 : alpha;
    if (clamped == alpha_) return;
    alpha_ = clamped; // the layout hands it to every graphic below
    MarkCanvasDirty(*this);
}

void CanvasGroup::SetInteractable(bool on) noexcept {
    if (on == interactable_) return;
    interactable_ = on;
    MarkCanvasDirty(*this);
}

void CanvasGroup::SetBlocksPointer(bool on) noexcept {
    if (on == blocksPointer_) return;
    blocksPointer_ = on;
    MarkCanvasDirty(*this);
}

bool IsInteractableInHierarchy(const Node& node) noexcept {
    for (const Node* n = &node; n; n = n->Parent())
        for (const auto& c : n->Components()) {
            // Every layout asks this for every control: the role says "group" without a cast.
            if (c->Kind() != ComponentKind::Interface || static_cast<const UiComponent&>(*c).Role() != UiRole::Group) continue;
            const auto& g = static_cast<const CanvasGroup&>(*c);
            if (g.IsActiveAndEnabled() && !g.Interactable()) return false;
        }
    return true;
}

} // namespace eng
