#pragma once
namespace eng {
class ComponentRegistry;
// Registers AudioSource for scene files.
void RegisterAudioComponents(ComponentRegistry& registry);
} // namespace eng
