/*
 * Registers the mask under its type name, without any fields.
 */
#include "engine/ui/RectMask.h"

#include "engine/serial/ComponentRegistry.h"

namespace eng {

void RectMask::RegisterType(ComponentRegistry& registry) { registry.Register<RectMask>(kTypeName); }

} // namespace eng
