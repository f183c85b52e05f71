#pragma once
// A camera: orthographic (size = half the view height in world units) or
// perspective (vertical field of view), looking along +z from its node. The
// world draws once per enabled camera, lowest Depth first; each camera first
// fills the screen with its background colour unless ClearBackground is off.
// Screen points: see Projection.h.
#include <optional>

#include "engine/core/Math.h"
#include "engine/render/Projection.h"
#include "engine/scene/Component.h"

namespace eng {

class ComponentRegistry;

class Camera final : public Component {
public:
    static constexpr const char* kTypeName = "Camera";
    static void RegisterType(ComponentRegistry& registry);

    // The camera the game means by "main": the enabled camera of lowest depth
    // (ties: first in hierarchy order), fallback cameras only when no other is
    // enabled. Null when there is none.
    static Camera* Main();

    bool Orthographic() const noexcept { return orthographic_; }
    void SetOrthographic(bool on) noexcept { orthographic_ = on; }
    float OrthographicSize() const noexcept { return orthographicSize_; }
    void SetOrthographicSize(float halfHeight) noexcept { orthographicSize_ = halfHeight; }
    float FieldOfView() const noexcept { return fieldOfView_; }
    void SetFieldOfView(float degrees) noexcept { fieldOfView_ = degrees; }
    float NearClip() const noexcept { return nearClip_; }
    float Depth() const noexcept { return depth_; }
    void SetDepth(float depth) noexcept { depth_ = depth; }
    Color4 BackgroundColor() const noexcept { return background_; }
    void SetBackgroundColor(Color4 c) noexcept { background_ = c; }
    bool ClearBackground() const noexcept { return clearBackground_; }
    // A fallback camera (a level's preview camera) draws only while no other camera is enabled.
    bool Fallback() const noexcept { return fallback_; }
    void SetFallback(bool on) noexcept { fallback_ = on; }

    // Projection on the current screen (the engine's output size).
    Projection Project() const;
    Vec3 WorldToScreenPoint(Vec3 world) const { return Project().WorldToScreen(world); }
    Vec3 ScreenToWorldPoint(Vec3 screenAndDepth) const { return Project().ScreenToWorld(screenAndDepth); }
    Ray ScreenPointToRay(Vec2 screen) const { return Project().ScreenPointToRay(screen); }
    // The world point under a screen point on the plane z = planeZ; none when the
    // plane is not in front of a perspective camera.
    std::optional<Vec3> ScreenPointToPlane(Vec2 screen, float planeZ) const {
        return IntersectPlaneZ(ScreenPointToRay(screen), planeZ);
    }

    void CheckLoaded() const override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    bool orthographic_ = true;
    float orthographicSize_ = 5;
    float fieldOfView_ = 60;
    float nearClip_ = 0.3f;
    float depth_ = 0;
    Color4 background_{0.094f, 0.078f, 0.125f, 1}; // #181420, a dark violet behind every scene
    bool clearBackground_ = true;
    bool fallback_ = false;
};

} // namespace eng
