/*
 * Keeps handler lists by event kind and runs the matching ones when an event is delivered. The
 * kinds bound at that moment decide, through HandledEvents, which events the node takes.
 */
#include "engine/ui/EventTrigger.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/serial/ComponentRegistry.h"

namespace eng {

PointerBinding MakeBinding(PointerEventKind kind, PointerCallback handler) {
    PointerBinding b;
    b.kind = kind;
    b.handlers.push_back(std::move(handler));
    return b;
}

void EventTrigger::RegisterType(ComponentRegistry& registry) { registry.Register<EventTrigger>(kTypeName); }

void EventTrigger::Remove(PointerEventKind kind) {
    std::erase_if(bindings_, [kind](const PointerBinding& b) { return b.kind == kind; });
}

unsigned EventTrigger::HandledEvents() const noexcept {
    unsigned bits = 0;
    // An entry counts even when its handler list is empty, so it still makes the node take that
    // kind.
    for (const auto& b : bindings_) bits |= EventBit(b.kind);
    return bits;
}

void EventTrigger::OnPointerEvent(PointerEventKind kind, PointerEventData& data) {
    // Handlers may change the bindings (a window's Init removes and re-adds its own): run a copy.
    std::vector<PointerCallback> run;
    for (const auto& b : bindings_)
        if (b.kind == kind) run.insert(run.end(), b.handlers.begin(), b.handlers.end());
    for (const auto& h : run) {
        // Calling an empty std::function would throw.
        if (!h) continue;
        // Caught per handler: left to ExecuteOn, one exception would end the rest of the list.
        try {
            h(data);
        } catch (const std::exception& e) {
            Log::Error(std::string("a pointer ") + PointerEventName(kind) + " handler of " + Describe() + " failed: " + e.what());
        } catch (...) {
            Log::Error(std::string("a pointer ") + PointerEventName(kind) + " handler of " + Describe() + " failed");
        }
    }
}

} // namespace eng
