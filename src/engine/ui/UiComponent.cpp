#include "engine/ui/UiComponent.h"

#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"

namespace eng {
namespace {
std::uint64_t generation = 1; // main thread only
}

std::uint64_t UiComponent::StructureGeneration() noexcept { return generation; }

void UiComponent::OnEnable() {
    ++generation;
    OnInterfaceEnable();
}

void UiComponent::OnDisable() {
    ++generation;
    OnInterfaceDisable();
}

void MarkCanvasDirty(const Component& c) noexcept {
    if (Canvas* canvas = c.GetNode().GetComponentInParent<Canvas>()) canvas->MarkDirty();
}

} // namespace eng
