#pragma once
// Registers the game's component types so scene files can name them.
namespace eng {
class ComponentRegistry;
}

namespace dk {
void RegisterGameComponents(eng::ComponentRegistry& registry);
}
