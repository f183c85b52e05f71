#include "app/GameComponents.h"

#include "core/ZMgrData.h"
#include "core/ZMgrRes.h"
#include "engine/serial/ComponentRegistry.h"
#include "framework/ZMgrEvent.h"

namespace dk {

void RegisterGameComponents(eng::ComponentRegistry& registry) {
    registry.Register<ZMgrData>("ZMgrData");
    registry.Register<ZMgrRes>("ZMgrRes");
    registry.Register<ZMgrEvent>("ZMgrEvent");
}

} // namespace dk
