#pragma once
// Clips what its node's subtree draws, and what the pointer can hit there, to
// the node's rect (its screen bounding box). Scroll views clip their content
// to the viewport with one.
#include "engine/ui/UiComponent.h"

namespace eng {

class ComponentRegistry;

class RectMask final : public UiComponent {
public:
    static constexpr const char* kTypeName = "RectMask";
    static void RegisterType(ComponentRegistry& registry);

    RectMask() : UiComponent(UiRole::Mask) {}
};

} // namespace eng
