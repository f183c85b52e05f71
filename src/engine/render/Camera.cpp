/*
 * Ties camera components to the shared graphics state: enabling one puts it on the list Graphics
 * chooses from, disabling takes it off, and both the main camera lookup and the projection go
 * through Gfx(). Scene files fill the registered fields, and Awake then checks the ones a
 * projection depends on.
 */
#include "engine/render/Camera.h"

#include "engine/Errors.h"
#include "engine/render/Graphics.h"
#include "engine/serial/ComponentRegistry.h"

namespace eng {

void Camera::RegisterType(ComponentRegistry& registry) {
    registry.Register<Camera>(kTypeName)
        .Field("Orthographic", &Camera::orthographic_)
        .Field("OrthographicSize", &Camera::orthographicSize_)
        .Field("FieldOfView", &Camera::fieldOfView_)
        .Field("NearClip", &Camera::nearClip_)
        .Field("Depth", &Camera::depth_)
        .Field("BackgroundColor", &Camera::background_)
        .Field("ClearBackground", &Camera::clearBackground_)
        .Field("Fallback", &Camera::fallback_);
}

Camera* Camera::Main() { return Gfx().MainCamera(); }

Projection Camera::Project() const { return Projection::Of(*this, Gfx().Screen()); }

// Each test is negated so that NaN, which fails every comparison, throws as well.
void Camera::CheckLoaded() const {
    // Values from scene files: reported here, and kept finite by Projection::Of.
    if (!(orthographicSize_ > 0)) throw EngineError(Describe() + ": OrthographicSize must be above 0");
    if (!(fieldOfView_ > 0 && fieldOfView_ < 180)) throw EngineError(Describe() + ": FieldOfView must lie between 0 and 180 degrees");
    if (!(nearClip_ > 0)) throw EngineError(Describe() + ": NearClip must be above 0");
}

void Camera::Awake() { CheckLoaded(); }

// Graphics keeps the bare address, so OnDisable has to take it back before the camera goes away.
void Camera::OnEnable() { Gfx().AddCamera(*this); }
void Camera::OnDisable() { Gfx().RemoveCamera(*this); }

} // namespace eng
