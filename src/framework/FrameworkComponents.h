#pragma once
// The component types and animator behaviours of the framework layer (event
// bus, input, audio, windows, transitions, layout adapters), so scene files can
// name them.
#include "engine/anim/StateBehaviour.h"

namespace eng {
class ComponentRegistry;
}

namespace dk {
void RegisterFrameworkComponents(eng::ComponentRegistry& registry, eng::BehaviourRegistry& behaviours);
}
