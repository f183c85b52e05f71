/*
 * Turns a screen pixel into a world position by finding how many pixels one world unit covers at
 * the plane's depth.
 */
#include "framework/ZHelperScreen.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/scene/Node.h"

namespace ZHelper {

eng::Vec3 ScreenPointToPlanePoint2D(const eng::Camera& cam, eng::Vec2 screenPos, float planeZ) {
    const eng::ScreenSize screen = eng::Engine::Current().Gfx().Screen();
    const eng::Vec3 camPos = cam.GetNode().Position();
    constexpr float kPi = 3.1415927f;
    // Half the visible height in world units. In perspective it grows with distance, so planeZ
    // must lie beyond the camera in +z.
    const float halfHeight = cam.Orthographic()
                                 ? cam.OrthographicSize()
                                 : std::tan(cam.FieldOfView() * 0.5f / 180.0f * kPi) * (planeZ - camPos.z);
    // With size 5 on a 1600x1000 screen this is 1000 / 10 = 100, so pixel x 900 lands (900 - 800)
    // / 100 = 1 unit right of the camera.
    const float pixelsPerUnit = static_cast<float>(screen.height) / (halfHeight + halfHeight);
    const float halfW = static_cast<float>(screen.width / 2), halfH = static_cast<float>(screen.height / 2);
    // Screen y grows downwards here, world y upwards.
    return {(screenPos.x - halfW) / pixelsPerUnit + camPos.x, (halfH - screenPos.y) / pixelsPerUnit + camPos.y, planeZ};
}

} // namespace ZHelper
