/*
 * Finds the node that should take a pointer event and runs its handler components. FindHandler
 * walks up from a start node to the first one with an enabled handler that may react, ExecuteOn
 * calls that node's handlers, and ExecuteHierarchy chains the two. Search and delivery both rest
 * on HandlerOf, so they judge a component alike.
 */
#include "engine/ui/EventDispatch.h"

#include <exception>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/CanvasGroup.h"

namespace eng {
namespace {

PointerHandler* HandlerOf(Component& c, PointerEventKind kind) noexcept {
    if (!c.IsActiveAndEnabled()) return nullptr;
    auto* h = dynamic_cast<PointerHandler*>(&c);
    return h && (h->HandledEvents() & EventBit(kind)) ? h : nullptr;
}

bool HasHandler(const Node& node, PointerEventKind kind) noexcept {
    for (const auto& c : node.Components())
        if (HandlerOf(*c, kind)) return true;
    return false;
}

} // namespace

bool NeedsInteractable(PointerEventKind kind) noexcept {
    return kind != PointerEventKind::Exit && kind != PointerEventKind::Up && kind != PointerEventKind::EndDrag;
}

bool ExecuteOn(Node& node, PointerEventKind kind, PointerEventData& data) {
    if (NeedsInteractable(kind) && !IsInteractableInHierarchy(node)) return false;
    // Handlers may add components or move nodes: call from a snapshot.
    std::vector<Ref<Component>> targets;
    for (const auto& c : node.Components())
        if (HandlerOf(*c, kind)) targets.emplace_back(c.get());
    for (const auto& ref : targets) {
        Component* c = ref.TryGet();
        // An earlier handler may have destroyed or disabled this component, or made it drop the
        // event kind, so it is tested again just before its call.
        PointerHandler* h = c ? HandlerOf(*c, kind) : nullptr;
        if (!h) continue;
        try {
            h->OnPointerEvent(kind, data);
        } catch (const std::exception& e) {
            Log::Error(std::string("pointer ") + PointerEventName(kind) + " handler of " + c->Describe() + " failed: " + e.what());
        } catch (...) {
            Log::Error(std::string("pointer ") + PointerEventName(kind) + " handler of " + c->Describe() + " failed");
        }
    }
    // Tells that the snapshot held a handler, even if that one was gone before its turn or threw.
    return !targets.empty();
}

Node* FindHandler(Node* start, PointerEventKind kind) noexcept {
    // A node that has the handler but sits in a non-interactable group is passed over, and the
    // search goes on above it.
    for (Node* n = start; n; n = n->Parent())
        if (HasHandler(*n, kind) && (!NeedsInteractable(kind) || IsInteractableInHierarchy(*n))) return n;
    return nullptr;
}

Node* ExecuteHierarchy(Node* start, PointerEventKind kind, PointerEventData& data) {
    Node* target = FindHandler(start, kind);
    if (target) ExecuteOn(*target, kind, data);
    return target;
}

} // namespace eng
