/*
 * Keeps the registered types in the order they were added and finds them by a linear search for
 * the exact name.
 */
#include "engine/serial/ComponentRegistry.h"

#include "engine/Errors.h"

namespace eng {

ComponentRegistry::ComponentRegistry() = default;
ComponentRegistry::~ComponentRegistry() = default;

ComponentType& ComponentRegistry::Add(std::string name) {
    if (Find(name)) throw EngineError("component type \"" + name + "\" is registered twice");
    // Each type has its own allocation, so references and pointers handed out earlier stay valid
    // as the list grows.
    types_.push_back(std::make_unique<ComponentType>());
    types_.back()->name = std::move(name);
    return *types_.back();
}

const ComponentType* ComponentRegistry::Find(std::string_view name) const noexcept {
    for (auto& t : types_)
        if (t->name == name) return t.get();
    return nullptr;
}

std::vector<std::string> ComponentRegistry::Names() const {
    std::vector<std::string> out;
    for (auto& t : types_) out.push_back(t->name);
    return out;
}

} // namespace eng
