/*
 * Registers the data and resource managers under their type names, without adding any fields.
 */
#include "gamecore/CoreComponents.h"

#include "gamecore/ZMgrData.h"
#include "gamecore/ZMgrRes.h"
#include "engine/serial/ComponentRegistry.h"

namespace dk {

void RegisterCoreComponents(eng::ComponentRegistry& registry) {
    registry.Register<ZMgrData>("ZMgrData");
    registry.Register<ZMgrRes>("ZMgrRes");
}

} // namespace dk
