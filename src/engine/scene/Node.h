#pragma once
// A node of the scene hierarchy. A scene owns its root nodes, a node owns its
// children and its components; everything else refers to them through Ref.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"

namespace eng {

class Scene;

class Node final : public Object {
public:
    ~Node() override;

    const std::string& Name() const noexcept { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    std::string Describe() const override;
    // Slash path from the scene root, e.g. "Canvas/WinCook/BtnOk".
    std::string Path() const;
    // The scene or template file this node was read from (that of its nearest
    // ancestor read from one), or empty for nodes made in code.
    const std::string& SourceFile() const noexcept;
    void SetSourceFile(std::string file) { sourceFile_ = std::move(file); }

    // --- hierarchy
    Node* Parent() const noexcept { return parent_; }
    Scene* GetScene() const noexcept;
    Node& Root() noexcept;
    std::size_t ChildCount() const noexcept { return children_.size(); }
    Node& Child(std::size_t index) const;
    const std::vector<std::unique_ptr<Node>>& Children() const noexcept { return children_; }
    int SiblingIndex() const noexcept;
    void SetSiblingIndex(int index);
    bool IsDescendantOf(const Node& ancestor) const noexcept;

    // Direct child by name (the first with that name), or null.
    Node* FindChild(std::string_view name) const noexcept;
    // Slash path of child names; "#N" picks the N-th child; "." is this node. Null when absent.
    Node* Find(std::string_view path) const noexcept;
    // As Find, but a missing node raises MissingNodeError naming the path.
    Node& Require(std::string_view path) const;

    Node& CreateChild(std::string name);
    // Moves this node under `parent` (null: becomes a root of its scene), keeping its
    // world position when `keepWorld` is set. Index -1 appends.
    void SetParent(Node* parent, bool keepWorld = true, int index = -1);

    // --- activation
    bool ActiveSelf() const noexcept { return activeSelf_; }
    bool ActiveInHierarchy() const noexcept;
    void SetActive(bool active);

    // --- transform (rotation in degrees about z; positions in world units)
    Vec3 LocalPosition() const noexcept { return localPosition_; }
    void SetLocalPosition(Vec3 p) noexcept {
        if (p == localPosition_) return;
        localPosition_ = p;
        NoteChange();
    }
    float LocalRotation() const noexcept { return localRotation_; }
    void SetLocalRotation(float degrees) noexcept {
        if (degrees == localRotation_) return;
        localRotation_ = degrees;
        NoteChange();
    }
    Vec3 LocalScale() const noexcept { return localScale_; }
    void SetLocalScale(Vec3 s) noexcept {
        if (s == localScale_) return;
        localScale_ = s;
        NoteChange();
    }
    Vec3 Position() const noexcept;
    void SetPosition(Vec3 world) noexcept;
    float Rotation() const noexcept;
    void SetRotation(float worldDegrees) noexcept;
    Vec3 LossyScale() const noexcept;
    // World point of a point given in this node's local space, and back.
    Vec3 LocalToWorld(Vec3 local) const noexcept;
    Vec3 WorldToLocal(Vec3 world) const noexcept;

    // --- components
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        Attach(std::move(owned));
        return ref;
    }
    Component& AddComponent(std::unique_ptr<Component> component) { return Attach(std::move(component)); }

    template <class T>
    T* GetComponent() const noexcept {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    // As GetComponent, but a missing component raises MissingComponentError.
    template <class T>
    T& RequireComponent() const {
        if (T* t = GetComponent<T>()) return *t;
        ThrowMissingComponent(typeid(T).name());
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const noexcept {
        if (T* t = GetComponent<T>()) return t;
        for (auto& child : children_)
            if (includeInactive || child->activeSelf_)
                if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (auto& child : children_)
            if (includeInactive || child->activeSelf_) child->GetComponentsInChildren(out, includeInactive);
    }
    template <class T>
    T* GetComponentInParent() const noexcept {
        for (const Node* n = this; n; n = n->parent_)
            if (T* t = n->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const noexcept { return components_; }

    // --- change tracking, for what lays a subtree out (the interface canvas)
    // Stamped whenever this node or one below it moves, turns, scales, is
    // switched on or off, gains or loses a child or a component, or a
    // component says its layout changed; equal stamps, nothing changed.
    std::uint64_t SubtreeChange() const noexcept { return subtreeChange_; }
    void NoteChange() noexcept {
        const std::uint64_t stamp = ++changeClock_;
        for (Node* n = this; n; n = n->parent_) n->subtreeChange_ = stamp;
    }

    // --- destruction: takes effect at the end of the frame
    void Destroy();
    bool IsDestroyPending() const noexcept { return destroyPending_; }

private:
    friend class Scene;
    friend class SceneManager;
    friend class Lifecycle;
    friend class NodeFactory;

    explicit Node(std::string name);
    static std::unique_ptr<Node> Make(std::string name);
    Component& Attach(std::unique_ptr<Component> component);
    [[noreturn]] void ThrowMissingComponent(const char* typeName) const;
    std::unique_ptr<Node> DetachFromOwner();
    bool IsLive() const noexcept; // in a live scene and active in hierarchy

    std::string name_;
    std::string sourceFile_; // set on the roots of what a file made
    Node* parent_ = nullptr;
    Scene* scene_ = nullptr; // set on roots only
    std::vector<std::unique_ptr<Node>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool destroyPending_ = false;
    Vec3 localPosition_{};
    float localRotation_ = 0;
    Vec3 localScale_{1, 1, 1};
    std::uint64_t subtreeChange_ = 0;
    static inline std::uint64_t changeClock_ = 0; // main thread only
};

} // namespace eng
