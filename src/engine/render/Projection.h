#pragma once
// The maths of one camera on one screen. Cameras look along +z from their
// node's world position (rotation and scale of the camera node are not used).
// Screen points are output pixels, x right and y down from the top-left
// corner; the screen centre is (W/2, H/2) in whole pixels (odd sizes round
// down), the same for drawing and for picking. Depth is z minus the camera's z.
#include "engine/core/Math.h"
#include "engine/render/Ray.h"
#include "engine/render/ScreenSize.h"

namespace eng {

class Camera;

class Projection {
public:
    static Projection Of(const Camera& camera, ScreenSize screen);

    bool Orthographic() const noexcept { return orthographic_; }
    // Output pixels per world unit at a depth in front of the camera (perspective:
    // the depth must be above 0).
    float PixelsPerUnit(float depth) const noexcept {
        return orthographic_ ? orthoPixelsPerUnit_ : halfHeight_ / (tanHalfFov_ * depth);
    }
    // x, y in output pixels; z is the depth.
    Vec3 WorldToScreen(Vec3 world) const noexcept;
    // `screen.z` is the depth of the wanted point.
    Vec3 ScreenToWorld(Vec3 screen) const noexcept;
    Ray ScreenPointToRay(Vec2 screen) const noexcept;
    // Visible for drawing: always for orthographic cameras, beyond the near
    // plane for perspective ones.
    bool InFront(float depth) const noexcept { return orthographic_ || depth > nearClip_; }

private:
    Vec3 eye_;
    float centreX_ = 0, centreY_ = 0;
    float halfHeight_ = 0;
    bool orthographic_ = true;
    float orthoPixelsPerUnit_ = 1;
    float tanHalfFov_ = 1;
    float nearClip_ = 0;
};

} // namespace eng
