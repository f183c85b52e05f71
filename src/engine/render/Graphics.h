#pragma once
// The engine's drawing state that game code and components share: the output
// size, the sprite atlases and the enabled cameras. It owns no back end: a
// Renderer (window or headless) draws what the scenes hold.
#include <vector>

#include "engine/render/ScreenSize.h"
#include "engine/render/SpriteAtlases.h"

namespace eng {

class AssetLocator;
class Camera;
class SceneManager;

class Graphics {
public:
    Graphics(const AssetLocator& assets, SceneManager& scenes) : atlases_(assets), scenes_(scenes) {}

    // The game's screen size: the back end's output size in pixels.
    ScreenSize Screen() const noexcept { return screen_; }
    void SetScreen(ScreenSize size) noexcept { screen_ = size; }

    SpriteAtlases& Atlases() noexcept { return atlases_; }
    SceneManager& Scenes() const noexcept { return scenes_; }

    // Cameras register themselves while enabled.
    void AddCamera(Camera& camera);
    void RemoveCamera(Camera& camera) noexcept;
    // See Camera::Main.
    Camera* MainCamera() const noexcept;
    // The cameras that draw, by depth and then hierarchy order (fallback cameras
    // only when no other is enabled). Fills `out`, reusing its capacity.
    void DrawingCameras(std::vector<Camera*>& out) const;

private:
    bool HasRegularCamera() const noexcept;
    bool DrawsBefore(const Camera& a, const Camera& b) const noexcept;

    ScreenSize screen_;
    SpriteAtlases atlases_;
    SceneManager& scenes_;
    std::vector<Camera*> cameras_; // in enabling order
};

// The graphics state of the running engine.
Graphics& Gfx();

} // namespace eng
