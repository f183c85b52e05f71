#pragma once
#include "engine/anim/StateBehaviour.h"

namespace eng {
class ComponentRegistry;
class SceneLoader;
} // namespace eng

namespace dk {
// Registers the game's component types and animator behaviours so files can name them.
void RegisterGameComponents(eng::ComponentRegistry& registry, eng::BehaviourRegistry& behaviours,
                            eng::SceneLoader& loader);
}
