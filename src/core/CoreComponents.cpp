/*
 * Registers the data and resource manager components, each under its class name written as a
 * string.
 */
#include "core/CoreComponents.h"

#include "core/ZMgrData.h"
#include "core/ZMgrRes.h"
#include "engine/serial/ComponentRegistry.h"

namespace dk {

void RegisterCoreComponents(eng::ComponentRegistry& registry) {
    registry.Register<ZMgrData>("ZMgrData");
    registry.Register<ZMgrRes>("ZMgrRes");
}

} // namespace dk
