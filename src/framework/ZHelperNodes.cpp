/*
 * Marks a node by name before asking it to destroy itself.
 */
#include "framework/ZHelperNodes.h"

#include "engine/scene/Node.h"

namespace ZHelper {

void Destroy(eng::Node& obj) {
    obj.SetName("Destroyed");
    obj.Destroy();
}

} // namespace ZHelper
