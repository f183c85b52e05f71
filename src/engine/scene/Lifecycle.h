#pragma once
// Drives the component hooks: activation, enabling, starts, updates, and the
// deferred destruction at the end of the frame. One per engine.
#include <vector>

#include "engine/core/Object.h"

namespace eng {

class Component;
class Node;

class Lifecycle {
public:
    ~Lifecycle();

    // A subtree became live (its scene went live or it was activated): Awake
    // then OnEnable, component by component, node by node in hierarchy order.
    void Activate(Node& node);
    // A live subtree stops being live: OnDisable on every enabled component.
    void Deactivate(Node& node);
    // Wakes `c` if it has not woken yet, then calls OnEnable if it is enabled on a live node.
    void Enable(Component& c);
    void Disable(Component& c);

    void RunStarts();
    void RunUpdates();
    void RunLateUpdates();

    void QueueDestroy(Node& node);
    void QueueDestroy(Component& c);
    // End-of-frame phase: every queued destruction happens here.
    void FlushDestroys();
    // Immediate teardown (scene unload, shutdown): OnDisable, OnDestroy, free.
    void DestroyNow(Node& node);
    void DestroyNow(Component& c);


private:
    void Teardown(Node& node);
    void CollectLive(Node& node, std::vector<Ref<Node>>& out);

    std::vector<Ref<Component>> updated_;
    std::vector<Ref<Component>> pendingStart_;
    std::vector<Ref<Node>> destroyNodes_;
    std::vector<Ref<Component>> destroyComponents_;
};

// The life cycle of the running engine.
Lifecycle& Life();

} // namespace eng
