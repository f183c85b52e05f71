#pragma once
// A ray in world space and its meeting with a plane of constant z.
#include <cmath>
#include <optional>

#include "engine/core/Math.h"

namespace eng {

struct Ray {
    Vec3 origin;
    Vec3 direction; // not normalised
};

// Where the ray meets the plane z = planeZ going forward (t >= 0); none when it
// runs parallel to the plane or away from it.
inline std::optional<Vec3> IntersectPlaneZ(const Ray& ray, float planeZ) {
    if (ray.direction.z == 0) {
        if (ray.origin.z == planeZ) return ray.origin;
        return std::nullopt;
    }
    const float t = (planeZ - ray.origin.z) / ray.direction.z;
    if (!(t >= 0) || !std::isfinite(t)) return std::nullopt;
    return Vec3{ray.origin.x + ray.direction.x * t, ray.origin.y + ray.direction.y * t, planeZ};
}

} // namespace eng
