#pragma once
// A component that sizes its node's rect from the parent's rect. The canvas
// runs it in each layout, just before it places the rect, so the size is
// never a frame behind its parent and costs nothing while nothing changes.
#include "engine/ui/RectMath.h"
#include "engine/ui/UiComponent.h"

namespace eng {

class RectTransform;

class RectRule : public UiComponent {
public:
    // `parent`: the parent's local rect, in canvas units.
    virtual void Apply(RectTransform& rect, const UiRect& parent) = 0;

protected:
    RectRule() noexcept : UiComponent(UiRole::Rule) {}
};

} // namespace eng
