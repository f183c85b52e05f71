#include "app/GameComponents.h"

#include "battle/BattleComponents.h"
#include "gamecore/CoreComponents.h"
#include "framework/FrameworkComponents.h"
#include "gameui/battle/BattleWindowComponents.h"
#include "gameui/common/CommonComponents.h"
#include "gameui/kitchen/KitchenComponents.h"

namespace dk {

// Each layer registers its own types; this is the one place that calls them.
void RegisterGameComponents(eng::ComponentRegistry& registry, eng::BehaviourRegistry& behaviours,
                            eng::SceneLoader& loader) {
    RegisterCoreComponents(registry);
    RegisterFrameworkComponents(registry, behaviours);
    RegisterBattleComponents(registry, loader);
    RegisterBattleWindowComponents(registry);
    RegisterCommonComponents(registry);
    RegisterKitchenComponents(registry);
}

} // namespace dk
