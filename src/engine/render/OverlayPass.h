#pragma once
// The extension point for everything drawn over the world in screen space (the
// interface canvas): a component that appends draw items after every camera
// has drawn. Being an enabled component on an active node is its registration;
// passes run in hierarchy order (HierarchyOrder.h), so a canvas later in the
// hierarchy draws over an earlier one. A pass below another pass's node is
// still called on its own. docs/rendering.md has the contract.
#include "engine/render/DrawList.h"
#include "engine/render/ScreenSize.h"
#include "engine/scene/Component.h"

namespace eng {

struct OverlayView {
    ScreenSize screen; // output pixels; items are placed in these
};

class OverlayPass : public Component {
public:
    // Appends items in the order they are to be drawn. Called once per drawn
    // frame, after the world; not called in frames that are not rasterised.
    virtual void CollectOverlay(DrawList& out, const OverlayView& view) = 0;

protected:
    OverlayPass() noexcept : Component(ComponentKind::Overlay) {}
};

} // namespace eng
