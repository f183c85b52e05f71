#pragma once
// Component types by name, so that scene and template files can create
// components and set their fields, and node copies copy the same fields.
#include "engine/scene/Component.h"
#include "engine/serial/TypeRegistry.h"

namespace eng {

using FieldInfo = FieldInfoT<Component>;
using ComponentType = TypeInfoT<Component>;

class ComponentRegistry : public TypeRegistry<Component> {
public:
    // The registered type of a component (by its type name), or null.
    const ComponentType* TypeOf(const Component& c) const noexcept { return Find(c.TypeName()); }
};

// The registry of the running engine.
ComponentRegistry& Components();

} // namespace eng
