#pragma once
// The title, the settings window and the presentation widgets, by the names
// the scene files use.
namespace eng {
class ComponentRegistry;
}

void RegisterCommonComponents(eng::ComponentRegistry& registry);
