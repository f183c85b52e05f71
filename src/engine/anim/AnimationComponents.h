#pragma once
namespace eng {
class ComponentRegistry;
// Registers Animator for scene files.
void RegisterAnimationComponents(ComponentRegistry& registry);
} // namespace eng
