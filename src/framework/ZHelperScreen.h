#pragma once
// ZHelper's screen-to-world conversion for the battle window's taps.
#include "engine/core/Math.h"

namespace eng {
class Camera;
}

namespace ZHelper {
// The world point under a screen point (output pixels, y down from the top-left)
// on the plane z = planeZ, for a camera looking along z without rotation.
// The screen centre is taken with integer halves of the pixel size.
eng::Vec3 ScreenPointToPlanePoint2D(const eng::Camera& cam, eng::Vec2 screenPos, float planeZ);
} // namespace ZHelper
