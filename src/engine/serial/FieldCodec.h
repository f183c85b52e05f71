#pragma once
// How each field type of a component is read from a scene file and copied with
// its node. Reference fields are resolved after the whole file is built, so a
// field may point at a node defined later in the file.
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Errors.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/scene/Node.h"
#include "engine/serial/JsonField.h"
#include "engine/serial/JsonReader.h"

namespace eng {

class Component;
class Scene;

// A resource path of a template ("Prefab/Hero/Knight"); checked to exist when read.
struct TemplateRef {
    std::string path;
    bool Empty() const noexcept { return path.empty(); }
    friend bool operator==(const TemplateRef&, const TemplateRef&) = default;
};

// What a path in a file is relative to: a scene's roots, or a template's root.
struct PathScope {
    const Scene* scene = nullptr;
    Node* root = nullptr;
    Node* Resolve(const std::string& path) const;
};

class ReadContext final : public JsonProblems {
public:
    explicit ReadContext(std::string file) : file_(std::move(file)) {}

    const std::string& File() const noexcept { return file_; }
    [[noreturn]] void Fail(const std::string& pointer, const std::string& what) const {
        throw AssetError(file_, pointer, what);
    }
    std::exception_ptr Error(const std::string& pointer, const std::string& what) const override {
        return std::make_exception_ptr(AssetError(file_, pointer, what));
    }

    // `assign` receives the node at `path` once the file is built; a missing node fails the load.
    void DeferNodeRef(std::string path, std::string pointer, std::function<void(Node&)> assign);
    bool TemplateExists(const std::string& resourcePath) const;

    // Used by the loader.
    void SetScope(PathScope scope) { scope_ = scope; }
    PathScope Scope() const noexcept { return scope_; }
    void ResolveDeferred();

private:
    struct Deferred {
        PathScope scope;
        std::string path, pointer;
        std::function<void(Node&)> assign;
    };
    std::string file_;
    PathScope scope_;
    std::vector<Deferred> deferred_;
};

// Source object -> its copy, for references inside a copied subtree.
class CopyMap {
public:
    void Add(const Object& from, Object& to) { map_[&from] = &to; }
    template <class T>
    T* Map(T* original) const {
        auto it = map_.find(original);
        return it == map_.end() ? original : static_cast<T*>(it->second);
    }

private:
    std::unordered_map<const Object*, Object*> map_;
};

namespace detail {
using Reader = JsonReader<nlohmann::json>;
inline Reader At(const nlohmann::json& j, const ReadContext& ctx, const std::string& ptr) {
    return Reader(&j, ptr, ctx);
}
[[noreturn]] inline void WrongKind(ReadContext& ctx, const std::string& ptr, const char* expected,
                                   const nlohmann::json& j) {
    At(j, ctx, ptr).WrongKind(expected);
}
inline float ReadNumber(const nlohmann::json& j, ReadContext& ctx, const std::string& ptr) {
    return At(j, ctx, ptr).Float();
}
} // namespace detail

template <class T, class Enable = void>
struct FieldCodec; // a field of an unsupported type does not compile

template <class T>
struct PlainCodec {
    static constexpr bool kIsReference = false;
    static void Copy(const T& from, T& to, const CopyMap&) { to = from; }
};

template <>
struct FieldCodec<bool> : PlainCodec<bool> {
    static const char* Kind() { return "bool"; }
    static void Read(bool& out, const nlohmann::json& j, ReadContext& ctx, const std::string& ptr) {
        out = detail::At(j, ctx, ptr).Bool();
    }
};

template <>
struct FieldCodec<int> : PlainCodec<int> {
    static const char* Kind() { return "int"; }
    static void Read(int& out, const nlohmann::json& j, ReadContext& ctx, const std::string& ptr) {
        out = detail::At(j, ctx, ptr).Integer();
    }
};

template <>
struct FieldCodec<float> : PlainCodec<float> {
    static const char* Kind() { return "float"; }
    static void Read(float& out, const nlohmann::json& j, ReadContext& ctx, const std::string& ptr) {
        out = detail::ReadNumber(j, ctx, ptr);
    }
};

template <>
struct FieldCodec<std::string> : PlainCodec<std::string> {
    static const char* Kind() { return "string"; }
    static void Read(std::string& out, const nlohmann::json& j, ReadContext& ctx, const std::string& ptr) {
        out = detail::At(j, ctx, ptr).String();
    }
};

template <>
struct FieldCodec<Vec2> : PlainCodec<Vec2> {
    static const char* Kind() { return "Vec2"; }
    static void Read(Vec2& out, const nlohmann::json& j, ReadContext& ctx, const std::string& ptr) {
        if (!j.is_array() || j.size() != 2) detail::WrongKind(ctx, ptr, "an array of 2 numbers", j);
        out = {detail::ReadNumber(j[0], ctx, ptr + "/0"), detail::ReadNumber(j[1], ctx, ptr + "/1")};
    }
};

template <>
struct FieldCodec<Vec3> : PlainCodec<Vec3> {
    static const char* Kind() { return "Vec3"; }
    static void Read(Vec3& out, const nlohmann::json& j, ReadContext& ctx, const std::string& ptr) {
        if (!j.is_array() || j.size() < 2 || j.size() > 3) detail::WrongKind(ctx, ptr, "an array of 2 or 3 numbers", j);
        out = {detail::ReadNumber(j[0], ctx, ptr + "/0"), detail::ReadNumber(j[1], ctx, ptr + "/1"),
               j.size() == 3 ? detail::ReadNumber(j[2], ctx, ptr + "/2") : 0.0f};
    }
};

// Colours: [r, g, b] or [r, g, b, a] in 0..1, or "#RRGGBB" / "#RRGGBBAA".
bool ParseHexColor(const std::string& text, Color4& out);

template <>
struct FieldCodec<Color4> : PlainCodec<Color4> {
    static const char* Kind() { return "Color"; }
    static void Read(Color4& out, const nlohmann::json& j, ReadContext& ctx, const std::string& ptr) {
        if (j.is_string()) {
            if (!ParseHexColor(j.get<std::string>(), out)) ctx.Fail(ptr, "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
            return;
        }
        if (!j.is_array() || j.size() < 3 || j.size() > 4)
            detail::WrongKind(ctx, ptr, "a colour (array of 3 or 4 numbers, or \"#RRGGBB\")", j);
        out = {detail::ReadNumber(j[0], ctx, ptr + "/0"), detail::ReadNumber(j[1], ctx, ptr + "/1"),
               detail::ReadNumber(j[2], ctx, ptr + "/2"), j.size() == 4 ? detail::ReadNumber(j[3], ctx, ptr + "/3") : 1.0f};
    }
};

template <>
struct FieldCodec<TemplateRef> : PlainCodec<TemplateRef> {
    static const char* Kind() { return "template path"; }
    static void Read(TemplateRef& out, const nlohmann::json& j, ReadContext& ctx, const std::string& ptr) {
        if (j.is_null()) { out = {}; return; }
        if (!j.is_string()) detail::WrongKind(ctx, ptr, "a template path string", j);
        out.path = j.get<std::string>();
        if (!ctx.TemplateExists(out.path)) ctx.Fail(ptr, "no template \"" + out.path + "\"");
    }
};

// A node reference: a path string (see PathScope), or null.
template <>
struct FieldCodec<Ref<Node>> {
    static constexpr bool kIsReference = true;
    static const char* Kind() { return "Node"; }
    static void Read(Ref<Node>& out, const nlohmann::json& j, ReadContext& ctx, const std::string& ptr) {
        out.Reset();
        if (j.is_null()) return;
        if (!j.is_string()) detail::WrongKind(ctx, ptr, "a node path string", j);
        ctx.DeferNodeRef(j.get<std::string>(), ptr, [&out](Node& n) { out = Ref<Node>(&n); });
    }
    static void Copy(const Ref<Node>& from, Ref<Node>& to, const CopyMap& map) { to = Ref<Node>(map.Map(from.TryGet())); }
    static Node* NodeOf(const Ref<Node>& r) { return r.TryGet(); }
};

// A component reference: the path of its node; the node must carry a T.
template <class T>
struct FieldCodec<Ref<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
    static constexpr bool kIsReference = true;
    static const char* Kind() { return "component"; }
    static void Read(Ref<T>& out, const nlohmann::json& j, ReadContext& ctx, const std::string& ptr) {
        out.Reset();
        if (j.is_null()) return;
        if (!j.is_string()) detail::WrongKind(ctx, ptr, "a node path string", j);
        const std::string path = j.get<std::string>();
        ctx.DeferNodeRef(path, ptr, [&out, &ctx, path, ptr](Node& n) {
            T* c = n.GetComponent<T>();
            if (!c) ctx.Fail(ptr, "node \"" + path + "\" has no component of the field's type");
            out = Ref<T>(c);
        });
    }
    static void Copy(const Ref<T>& from, Ref<T>& to, const CopyMap& map) { to = Ref<T>(map.Map(from.TryGet())); }
    static Node* NodeOf(const Ref<T>& r) {
        T* c = r.TryGet();
        return c ? &c->GetNode() : nullptr;
    }
};

template <class E>
struct FieldCodec<std::vector<E>> {
    static constexpr bool kIsReference = false;
    static const char* Kind() { return "list"; }
    static void Read(std::vector<E>& out, const nlohmann::json& j, ReadContext& ctx, const std::string& ptr) {
        if (!j.is_array()) detail::WrongKind(ctx, ptr, "an array", j);
        out.clear();
        out.resize(j.size()); // sized first: deferred references keep pointing at the elements
        for (std::size_t i = 0; i < j.size(); ++i) {
            const std::string at = JsonPointer(ptr, i);
            // A single reference may be empty; an empty entry in a list is a slip that would fail far from here.
            if (FieldCodec<E>::kIsReference && j[i].is_null())
                ctx.Fail(at, "null in a list of references: name a node or remove the entry");
            FieldCodec<E>::Read(out[i], j[i], ctx, at);
        }
    }
    static void Copy(const std::vector<E>& from, std::vector<E>& to, const CopyMap& map) {
        to.clear();
        to.resize(from.size());
        for (std::size_t i = 0; i < from.size(); ++i) FieldCodec<E>::Copy(from[i], to[i], map);
    }
};

} // namespace eng
