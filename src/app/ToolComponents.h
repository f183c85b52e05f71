#pragma once
// Component types of the tool scenes (Demo, Gallery), kept apart from the game's.
namespace eng {
class ComponentRegistry;
}

namespace dk {
void RegisterToolComponents(eng::ComponentRegistry& registry);
}
