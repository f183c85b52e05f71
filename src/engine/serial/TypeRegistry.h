#pragma once
// Types by name with their typed fields, for anything a file can create:
// components in scene files, state behaviours in animator files. A field is
// read from JSON and copied by its FieldCodec.
//
//   registry.Register<Mover>("Mover").Field("Speed", &Mover::Speed).Field("Target", &Mover::Target);
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Errors.h"
#include "engine/serial/FieldCodec.h"
#include "engine/serial/JsonField.h"

namespace eng {

template <class Base>
struct FieldInfoT {
    std::string name;
    std::string kind; // for messages
    std::function<void(Base&, const nlohmann::json&, ReadContext&, const std::string& pointer)> read;
    std::function<void(const Base& from, Base& to, const CopyMap&)> copy;
    // For reference fields: the node the field refers to (a component's node), else null.
    std::function<Node*(const Base&)> referencedNode;
};

template <class Base>
struct TypeInfoT {
    std::string name;
    std::function<std::unique_ptr<Base>()> create;
    std::function<bool(const Base&)> isInstance;
    std::vector<FieldInfoT<Base>> fields;

    const FieldInfoT<Base>* FindField(std::string_view field) const noexcept {
        for (auto& f : fields)
            if (f.name == field) return &f;
        return nullptr;
    }
};

template <class Base, class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfoT<Base>& type) : type_(type) {}

    template <class F>
    TypeBuilder& Field(std::string name, F T::*member) {
        FieldInfoT<Base> info;
        info.name = std::move(name);
        info.kind = FieldCodec<F>::Kind();
        info.read = [member](Base& b, const nlohmann::json& j, ReadContext& ctx, const std::string& ptr) {
            FieldCodec<F>::Read(static_cast<T&>(b).*member, j, ctx, ptr);
        };
        info.copy = [member](const Base& from, Base& to, const CopyMap& map) {
            FieldCodec<F>::Copy(static_cast<const T&>(from).*member, static_cast<T&>(to).*member, map);
        };
        if constexpr (FieldCodec<F>::kIsReference)
            info.referencedNode = [member](const Base& b) { return FieldCodec<F>::NodeOf(static_cast<const T&>(b).*member); };
        type_.fields.push_back(std::move(info));
        return *this;
    }

private:
    TypeInfoT<Base>& type_;
};

// Base must offer SetTypeName(std::string) so that created objects know their type.
template <class Base>
class TypeRegistry {
public:
    template <class T>
    TypeBuilder<Base, T> Register(std::string name) {
        if (Find(name)) throw EngineError("type \"" + name + "\" is registered twice");
        types_.push_back(std::make_unique<TypeInfoT<Base>>());
        TypeInfoT<Base>& type = *types_.back();
        type.name = std::move(name);
        type.create = [typeName = type.name] {
            auto made = std::make_unique<T>();
            made->SetTypeName(typeName);
            return std::unique_ptr<Base>(std::move(made));
        };
        type.isInstance = [](const Base& b) { return dynamic_cast<const T*>(&b) != nullptr; };
        return TypeBuilder<Base, T>(type);
    }

    const TypeInfoT<Base>* Find(std::string_view name) const noexcept {
        for (auto& t : types_)
            if (t->name == name) return t.get();
        return nullptr;
    }

    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (auto& t : types_) out.push_back(t->name);
        return out;
    }

private:
    std::vector<std::unique_ptr<TypeInfoT<Base>>> types_;
};

// Reads every key of `object` except `reserved` ones as a field of `type`;
// an unknown key fails with the list of the type's fields.
template <class Base>
void ReadTypedFields(Base& target, const TypeInfoT<Base>& type, const nlohmann::json& object, ReadContext& ctx,
                     const std::string& pointer, std::initializer_list<std::string_view> reserved) {
    for (auto& [key, value] : object.items()) {
        bool skip = false;
        for (auto r : reserved) skip = skip || key == r;
        if (skip) continue;
        const std::string fieldPointer = JsonPointer(pointer, key);
        const FieldInfoT<Base>* field = type.FindField(key);
        if (!field) {
            std::string names;
            for (auto& f : type.fields) names += (names.empty() ? "" : ", ") + f.name;
            ctx.Fail(fieldPointer, type.name + " has no field \"" + key + "\"" +
                                       (names.empty() ? std::string(" (it has none)") : " (fields: " + names + ")"));
        }
        field->read(target, value, ctx, fieldPointer);
    }
}

} // namespace eng
