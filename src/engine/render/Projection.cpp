/*
 * Takes a snapshot of a camera's position and lens for one screen size, then converts points both
 * ways with a single scale, PixelsPerUnit at the point's depth. Later changes to the camera need a
 * new Of. Screen y runs down and world y up, hence the swapped subtraction for y.
 */
#include "engine/render/Projection.h"

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/scene/Node.h"

namespace eng {

Projection Projection::Of(const Camera& camera, ScreenSize screen) {
    Projection p;
    p.eye_ = camera.GetNode().Position();
    p.centreX_ = static_cast<float>(screen.width / 2);
    p.centreY_ = static_cast<float>(screen.height / 2);
    p.halfHeight_ = static_cast<float>(screen.height) * 0.5f;
    p.orthographic_ = camera.Orthographic();
    // Out-of-range settings were reported when the camera woke; keep the maths finite.
    const auto within = [](float v, float lo, float hi, float otherwise) { return v >= lo && v <= hi ? v : otherwise; };
    // The orthographic size is half the visible height: 1080 pixels and size 5 give 540 / 5 = 108
    // pixels per unit.
    p.orthoPixelsPerUnit_ = p.halfHeight_ / within(camera.OrthographicSize(), 1e-4f, 1e9f, 5);
    p.tanHalfFov_ = std::tan(within(camera.FieldOfView(), 1e-3f, 179.0f, 60) * 0.5f * kDegToRad);
    p.nearClip_ = within(camera.NearClip(), 1e-4f, 1e9f, 0.3f);
    return p;
}

Vec3 Projection::WorldToScreen(Vec3 world) const noexcept {
    const float depth = world.z - eye_.z;
    const float k = PixelsPerUnit(depth);
    return {centreX_ + (world.x - eye_.x) * k, centreY_ - (world.y - eye_.y) * k, depth};
}

Vec3 Projection::ScreenToWorld(Vec3 screen) const noexcept {
    const float k = PixelsPerUnit(screen.z);
    return {(screen.x - centreX_) / k + eye_.x, (centreY_ - screen.y) / k + eye_.y, eye_.z + screen.z};
}

Ray Projection::ScreenPointToRay(Vec2 screen) const noexcept {
    // Any depth gives the same x and y here, so 0 starts the ray at the camera's own z.
    if (orthographic_) return {ScreenToWorld({screen.x, screen.y, 0}), {0, 0, 1}};
    // One unit of depth spans halfHeight / tan pixels.
    const float perPixel = tanHalfFov_ / halfHeight_;
    // With z left at 1, the distance t along the ray equals depth.
    return {eye_, {(screen.x - centreX_) * perPixel, (centreY_ - screen.y) * perPixel, 1}};
}

} // namespace eng
