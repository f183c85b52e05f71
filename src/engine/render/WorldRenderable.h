#pragma once
// Base of components that draw in the world (sprite renderers, tile maps). Each
// enabled one on an active node is drawn once per camera, lowest SortingOrder
// first; equal orders keep hierarchy order.
#include "engine/render/DrawList.h"
#include "engine/render/Projection.h"
#include "engine/render/ScreenSize.h"
#include "engine/scene/Component.h"

namespace eng {

class Camera;

// One camera's pass over the world.
struct CameraView {
    const Camera& camera;
    Projection projection;
    ScreenSize screen;

    // False when the rectangle (output pixels) lies wholly off the screen.
    bool Overlaps(const RectF& r) const noexcept {
        return r.x < static_cast<float>(screen.width) && r.y < static_cast<float>(screen.height) && r.x + r.w > 0 &&
               r.y + r.h > 0;
    }
};

class WorldRenderable : public Component {
public:
    virtual int SortingOrder() const noexcept = 0;
    // Appends this component's items for one camera. Must not allocate in a
    // steady frame beyond the list's own growth.
    virtual void Collect(DrawList& out, const CameraView& view) const = 0;

protected:
    WorldRenderable() noexcept : Component(ComponentKind::World) {}
};

} // namespace eng
