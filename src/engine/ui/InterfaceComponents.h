#pragma once
// Registers the interface component types with their fields, so that scene
// files can build windows (docs/interface.md lists them).
namespace eng {

class ComponentRegistry;

void RegisterInterfaceComponents(ComponentRegistry& registry);

} // namespace eng
