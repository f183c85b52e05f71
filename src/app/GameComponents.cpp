#include "app/GameComponents.h"

#include "core/CoreComponents.h"
#include "framework/FrameworkComponents.h"
#include "ui/common/CommonComponents.h"
#include "ui/kitchen/KitchenComponents.h"

namespace dk {

// Each layer registers its own types; this is the one place that calls them.
void RegisterGameComponents(eng::ComponentRegistry& registry, eng::BehaviourRegistry& behaviours) {
    RegisterCoreComponents(registry);
    RegisterFrameworkComponents(registry, behaviours);
    RegisterCommonComponents(registry);
    RegisterKitchenComponents(registry);
}

} // namespace dk
