#pragma once
// The battle field as a keyboard control: while the keys select it, the arrows
// step a cell cursor and Enter taps the cell under it, as a finger would. The
// battle window owns the cursor cell and its marker; this only takes the keys.
#include <functional>

#include "engine/ui/Selectable.h"

namespace eng {
class ComponentRegistry;
}

class FieldCursor final : public eng::Selectable {
public:
    static constexpr const char* kTypeName = "FieldCursor";
    static void RegisterType(eng::ComponentRegistry& registry);

    // Set by the battle window.
    std::function<void(eng::NavigationInput)> onStep;
    std::function<void()> onTap;

    // Every arrow is the cursor's while the field is selected: none leaves it (Tab does).
    bool MoveWithKeys(eng::NavigationInput arrow) override;

protected:
    void Awake() override;
    unsigned ControlEvents() const noexcept override { return eng::EventBit(eng::PointerEventKind::Submit); }
    void OnControlEvent(eng::PointerEventKind kind, eng::PointerEventData& data) override;
};
