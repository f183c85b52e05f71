#include "app/GameComponents.h"

#include "core/CoreComponents.h"
#include "framework/FrameworkComponents.h"

namespace dk {

// Each layer registers its own types; the battle and window layers add theirs here.
void RegisterGameComponents(eng::ComponentRegistry& registry, eng::BehaviourRegistry& behaviours) {
    RegisterCoreComponents(registry);
    RegisterFrameworkComponents(registry, behaviours);
}

} // namespace dk
