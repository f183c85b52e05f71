/*
 * Runs component hooks over lists of checked references, because a hook may destroy, disable or
 * add the very objects being walked. Enable feeds two lists: pendingStart_, emptied by RunStarts,
 * and updated_, walked by both update passes, which skip a component until its Start has been
 * called. Destruction requests wait in two more queues for FlushDestroys. The state flags are set
 * before the hook is called, so a hook that throws is logged and still counts as called.
 */
#include "engine/scene/Lifecycle.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace eng {
namespace {

// A failing hook is logged and the frame goes on.
template <class Fn>
void Guarded(Component& c, const char* hook, Fn&& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        Log::Error(std::string(hook) + " of " + c.Describe() + " failed: " + e.what());
    } catch (...) {
        Log::Error(std::string(hook) + " of " + c.Describe() + " failed");
    }
}

// Copies the component list as references, so hooks can add or remove components without upsetting
// the caller's loop.
std::vector<Ref<Component>> Snapshot(const Node& node) {
    std::vector<Ref<Component>> out;
    out.reserve(node.Components().size());
    for (auto& c : node.Components()) out.emplace_back(c.get());
    return out;
}

} // namespace

Lifecycle::~Lifecycle() = default;

// An inactive node cuts off its whole subtree, even children that are active themselves. Parents
// come before their children.
void Lifecycle::CollectLive(Node& node, std::vector<Ref<Node>>& out) {
    if (!node.ActiveSelf()) return;
    out.emplace_back(&node);
    for (auto& child : node.Children()) CollectLive(*child, out);
}

void Lifecycle::Activate(Node& node) {
    std::vector<Ref<Node>> nodes;
    CollectLive(node, nodes);
    for (auto& n : nodes) {
        Node* live = n.TryGet();
        // An earlier hook in this walk may have freed the node or switched it off since it was
        // collected.
        if (!live || !live->IsLive()) continue;
        for (auto& c : Snapshot(*live))
            if (Component* comp = c.TryGet()) Enable(*comp);
    }
}

void Lifecycle::Deactivate(Node& node) {
    std::vector<Ref<Node>> nodes;
    CollectLive(node, nodes);
    for (auto& n : nodes)
        if (Node* live = n.TryGet())
            for (auto& c : Snapshot(*live))
                if (Component* comp = c.TryGet()) Disable(*comp);
}

void Lifecycle::Enable(Component& c) {
    Ref<Component> alive(&c);
    if (!c.node_->IsLive()) return;
    if (!c.awoken_) {
        c.awoken_ = true;
        Guarded(c, "Awake", [&] { c.Awake(); });
        if (!alive) return;
    }
    // Checked again because Awake may have changed any of this. If Awake disables and re-enables
    // its own component, the nested call has already run OnEnable, and enabledLive_ stops a second
    // one here. A disabled component is still woken, but goes no further.
    if (!c.enabled_ || c.enabledLive_ || c.destroyPending_ || !c.node_->IsLive()) return;
    c.enabledLive_ = true;
    // A component disabled and enabled again before RunLateUpdates prunes the list is still in it;
    // the flag prevents a second entry and so a double Update.
    if (!c.inUpdateList_ && (c.hasUpdate_ || c.hasLateUpdate_)) {
        c.inUpdateList_ = true;
        updated_.emplace_back(&c);
    }
    if (!c.started_) pendingStart_.emplace_back(&c);
    Guarded(c, "OnEnable", [&] { c.OnEnable(); });
}

void Lifecycle::Disable(Component& c) {
    if (!c.enabledLive_) return;
    c.enabledLive_ = false;
    Guarded(c, "OnDisable", [&] { c.OnDisable(); });
}

void Lifecycle::RunStarts() {
    // A Start that enables other components queues them in the emptied member, for the next
    // RunStarts. A component queued twice starts once, since started_ is set by then.
    auto pending = std::move(pendingStart_);
    pendingStart_.clear();
    for (auto& ref : pending) {
        Component* c = ref.TryGet();
        if (!c || c->started_ || !c->enabledLive_) continue; // re-queued when enabled again
        c->started_ = true;
        Guarded(*c, "Start", [&] { c->Start(); });
    }
}

void Lifecycle::RunUpdates() {
    const std::size_t count = updated_.size(); // components enabled meanwhile wait a frame
    // Indexed because an Update that enables a component appends to updated_ and may reallocate
    // it. With 5 entries at the start and 2 added, only 0 to 4 run.
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = updated_[i].TryGet();
        if (c && c->hasUpdate_ && c->enabledLive_ && c->started_) Guarded(*c, "Update", [&] { c->Update(); });
    }
}

void Lifecycle::RunLateUpdates() {
    const std::size_t count = updated_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = updated_[i].TryGet();
        if (c && c->hasLateUpdate_ && c->enabledLive_ && c->started_) Guarded(*c, "LateUpdate", [&] { c->LateUpdate(); });
    }
    // Drop what left the update list this frame or has no per-frame hook, keeping the order of the rest.
    std::erase_if(updated_, [](const Ref<Component>& ref) {
        Component* c = ref.TryGet();
        if (c && c->enabledLive_ && (c->hasUpdate_ || c->hasLateUpdate_)) return false;
        // Without this, a later Enable would take the component for listed and it would get no
        // more updates.
        if (c) c->inUpdateList_ = false;
        return true;
    });
}

void Lifecycle::QueueDestroy(Node& node) { destroyNodes_.emplace_back(&node); }
void Lifecycle::QueueDestroy(Component& c) { destroyComponents_.emplace_back(&c); }

void Lifecycle::FlushDestroys() {
    // Destroy hooks may queue more destruction; it happens in this same phase.
    while (!destroyNodes_.empty() || !destroyComponents_.empty()) {
        auto components = std::move(destroyComponents_);
        destroyComponents_.clear();
        for (auto& ref : components)
            if (Component* c = ref.TryGet()) DestroyNow(*c);
        auto nodes = std::move(destroyNodes_);
        destroyNodes_.clear();
        for (auto& ref : nodes)
            if (Node* n = ref.TryGet()) DestroyNow(*n);
    }
}

void Lifecycle::Teardown(Node& node) {
    // Exit first (OnDisable over the whole subtree), then clean-up (OnDestroy).
    if (node.IsLive()) Deactivate(node);
    std::vector<Node*> all;
    std::vector<Node*> stack{&node};
    while (!stack.empty()) {
        Node* n = stack.back();
        stack.pop_back();
        all.push_back(n);
        // Children are pushed last to first so they pop in hierarchy order: for children B and C,
        // all of B's subtree precedes C.
        for (auto it = n->Children().rbegin(); it != n->Children().rend(); ++it) stack.push_back(it->get());
    }
    for (Node* n : all)
        for (auto& ref : Snapshot(*n))
            if (Component* c = ref.TryGet()) {
                c->CancelTasks();
                if (c->awoken_) Guarded(*c, "OnDestroy", [&] { c->OnDestroy(); });
            }
    for (Node* n : all) {
        // Describe reads the node itself, so the text is stored in the token while the subtree
        // still exists.
        n->LifeToken()->description = n->Describe();
        for (auto& c : n->Components()) c->LifeToken()->description = c->Describe();
    }
}

void Lifecycle::DestroyNow(Node& node) {
    Ref<Node> alive(&node);
    Teardown(node);
    if (!alive) return; // a destroy hook already took it with its parent
    node.DetachFromOwner(); // the returned owner frees the subtree here
}

void Lifecycle::DestroyNow(Component& c) {
    Ref<Component> alive(&c);
    Disable(c);
    c.CancelTasks();
    if (c.awoken_) Guarded(c, "OnDestroy", [&] { c.OnDestroy(); });
    if (!alive) return;
    c.LifeToken()->description = c.Describe();
    // Fetched before the erase, which frees c; only the node may be used after it.
    Node& node = *c.node_;
    std::erase_if(node.components_, [&](const std::unique_ptr<Component>& p) { return p.get() == &c; });
    node.NoteChange();
}

} // namespace eng
