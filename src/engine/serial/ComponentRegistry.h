#pragma once
// Component types by name, with their typed fields, so that scene and template
// files can create components and set their fields, and so that node copies
// copy the same fields. Register a type once per engine:
//
//   registry.Register<Mover>("Mover").Field("Speed", &Mover::Speed).Field("Target", &Mover::Target);
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/Component.h"
#include "engine/serial/FieldCodec.h"

namespace eng {

struct FieldInfo {
    std::string name;
    std::string kind; // for messages: "int", "list of Node", …
    std::function<void(Component&, const nlohmann::json&, ReadContext&, const std::string& pointer)> read;
    std::function<void(const Component& from, Component& to, const CopyMap&)> copy;
    // For reference fields: the node the field refers to (a component's node), else null.
    std::function<Node*(const Component&)> referencedNode;
};

struct ComponentType {
    std::string name;
    std::function<std::unique_ptr<Component>()> create;
    std::function<bool(const Component&)> isInstance;
    std::vector<FieldInfo> fields;

    const FieldInfo* FindField(std::string_view field) const noexcept {
        for (auto& f : fields)
            if (f.name == field) return &f;
        return nullptr;
    }
};

template <class T>
class ComponentTypeBuilder {
public:
    explicit ComponentTypeBuilder(ComponentType& type) : type_(type) {}

    template <class F>
    ComponentTypeBuilder& Field(std::string name, F T::*member) {
        FieldInfo info;
        info.name = std::move(name);
        info.kind = FieldCodec<F>::Kind();
        info.read = [member](Component& c, const nlohmann::json& j, ReadContext& ctx, const std::string& ptr) {
            FieldCodec<F>::Read(static_cast<T&>(c).*member, j, ctx, ptr);
        };
        info.copy = [member](const Component& from, Component& to, const CopyMap& map) {
            FieldCodec<F>::Copy(static_cast<const T&>(from).*member, static_cast<T&>(to).*member, map);
        };
        if constexpr (FieldCodec<F>::kIsReference)
            info.referencedNode = [member](const Component& c) {
                return FieldCodec<F>::NodeOf(static_cast<const T&>(c).*member);
            };
        type_.fields.push_back(std::move(info));
        return *this;
    }

private:
    ComponentType& type_;
};

class ComponentRegistry {
public:
    ComponentRegistry();
    ~ComponentRegistry();

    template <class T>
    ComponentTypeBuilder<T> Register(std::string name) {
        ComponentType& type = Add(std::move(name));
        const std::string typeName = type.name;
        type.create = [typeName] {
            auto c = std::make_unique<T>();
            c->SetTypeName(typeName);
            return std::unique_ptr<Component>(std::move(c));
        };
        type.isInstance = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
        return ComponentTypeBuilder<T>(type);
    }

    const ComponentType* Find(std::string_view name) const noexcept;
    // The registered type of a component (by its type name), or null.
    const ComponentType* TypeOf(const Component& c) const noexcept { return Find(c.TypeName()); }
    std::vector<std::string> Names() const;

private:
    ComponentType& Add(std::string name);
    std::vector<std::unique_ptr<ComponentType>> types_;
};

// The registry of the running engine.
ComponentRegistry& Components();

} // namespace eng
