#pragma once
// A node's pointer-event bindings: entries of an event kind, each a list of
// handlers that receive the pointer data (with its screen position). Code
// adds the entries (MakeBinding gives one with a single handler); the node
// then takes those events, so they no longer reach the nodes above it.
#include <functional>
#include <vector>

#include "engine/ui/PointerEvents.h"
#include "engine/ui/UiComponent.h"

namespace eng {

class ComponentRegistry;

using PointerCallback = std::function<void(const PointerEventData&)>;

struct PointerBinding {
    PointerEventKind kind = PointerEventKind::Click;
    std::vector<PointerCallback> handlers;
};

// A binding for `kind` whose handler list holds exactly `handler`.
PointerBinding MakeBinding(PointerEventKind kind, PointerCallback handler);

class EventTrigger final : public UiComponent, public PointerHandler {
public:
    static constexpr const char* kTypeName = "EventTrigger";
    static void RegisterType(ComponentRegistry& registry);

    EventTrigger() : UiComponent(UiRole::Pointer) {}

    // Entries in the order added; handlers run entry by entry, each list in order.
    std::vector<PointerBinding>& Bindings() noexcept { return bindings_; }
    void Add(PointerBinding binding) { bindings_.push_back(std::move(binding)); }
    void Add(PointerEventKind kind, PointerCallback handler) { Add(MakeBinding(kind, std::move(handler))); }
    // Removes every entry of `kind`.
    void Remove(PointerEventKind kind);
    void Clear() noexcept { bindings_.clear(); }

    unsigned HandledEvents() const noexcept override;
    void OnPointerEvent(PointerEventKind kind, PointerEventData& data) override;

private:
    std::vector<PointerBinding> bindings_;
};

} // namespace eng
