/*
 * Bumps the shared structure counter before the enable or disable hook runs, so a hook that reads
 * the counter already sees the new value.
 */
#include "engine/ui/UiComponent.h"

#include "engine/scene/Node.h"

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
    if (c.Attached()) c.GetNode().NoteChange();
}

} // namespace eng
