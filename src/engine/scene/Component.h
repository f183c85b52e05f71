#pragma once
// Behaviour attached to a node. The engine calls the hooks in this order:
// Awake (once, when the node is first live) -> OnEnable -> Start (before the first
// Update) -> Update / LateUpdate every frame -> OnDisable -> OnDestroy.
// docs/lifecycle.md has the full order, per frame and across activation.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/task/Task.h"

namespace eng {

class Node;

// What the frame builder and the canvas sort components by, so a walk over
// every component of every node needs no casts.
enum class ComponentKind : std::uint8_t { Plain, World, Overlay, Interface };

class Component : public Object {
public:
    ~Component() override;

    Node& GetNode() const noexcept { return *node_; }
    bool Attached() const noexcept { return node_ != nullptr; }
    std::string Describe() const override;
    // Registered type name ("Image", "Button"); set by the registry or by the scene loader.
    const std::string& TypeName() const noexcept { return typeName_; }
    void SetTypeName(std::string name) { typeName_ = std::move(name); }

    ComponentKind Kind() const noexcept { return kind_; }
    bool Enabled() const noexcept { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled and its node active in a live scene: the hooks run.
    bool IsActiveAndEnabled() const noexcept { return enabledLive_; }

    // Deferred to the end of the frame, like node destruction.
    void Destroy();
    bool IsDestroyPending() const noexcept { return destroyPending_; }

    // Checks the values a scene or template file gave it, throwing EngineError
    // naming the component; its Awake runs them, and so does the asset check.
    virtual void CheckLoaded() const {}

    // Starts a flow tied to this component: once the component is destroyed the
    // flow is dropped at its current wait and never resumed.
    void StartTask(Task<void> task);

protected:
    Component() = default;
    explicit Component(ComponentKind kind) noexcept : kind_(kind) {}

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // Most components have neither: the base versions note that, and the frame
    // stops calling them. An override never calls them.
    virtual void Update() { hasUpdate_ = false; }
    virtual void LateUpdate() { hasLateUpdate_ = false; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class Node;
    friend class Lifecycle;

    void CancelTasks();

    Node* node_ = nullptr;
    std::string typeName_;
    ComponentKind kind_ = ComponentKind::Plain;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledLive_ = false; // OnEnable called and OnDisable not yet
    bool destroyPending_ = false;
    bool inUpdateList_ = false;
    bool hasUpdate_ = true; // until the base Update says otherwise
    bool hasLateUpdate_ = true;
    std::vector<Task<void>> tasks_;
};

} // namespace eng
