#pragma once
// The title, the settings window and the presentation widgets, by the names
// the scene files use.
namespace eng {
class ComponentRegistry;
}

namespace dk {
void RegisterCommonComponents(eng::ComponentRegistry& registry);
}
