#pragma once
// Component types of the tool scenes (Demo, Gallery), kept apart from the game's.
namespace eng {
class ComponentRegistry;
class Engine;
}

namespace dk {
void RegisterToolComponents(eng::ComponentRegistry& registry);
// Everything the program's scenes can name: the game's types and the tool scenes'.
void RegisterProgramComponents(eng::Engine& engine);
}
