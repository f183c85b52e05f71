/*
 * Tracks the enabled cameras and decides which of them is main and which draw. Both answers use
 * the same filter, where fallback cameras count only if no regular one is listed, and the same
 * ordering through DrawsBefore, so they cannot disagree.
 */
#include "engine/render/Graphics.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/HierarchyOrder.h"

namespace eng {

void Graphics::AddCamera(Camera& camera) { cameras_.push_back(&camera); }

// Does nothing when the camera is not on the list.
void Graphics::RemoveCamera(Camera& camera) noexcept { std::erase(cameras_, &camera); }

bool Graphics::HasRegularCamera() const noexcept {
    return std::any_of(cameras_.begin(), cameras_.end(), [](const Camera* c) { return !c->Fallback(); });
}

namespace {
// A NaN depth would break the sort's ordering; it counts as 0.
float OrderDepth(const Camera& c) noexcept { return std::isfinite(c.Depth()) ? c.Depth() : 0.0f; }
} // namespace

// Depth -1 goes before depth 0; equal depths, including infinite ones that OrderDepth turns into
// 0, are settled by hierarchy position.
bool Graphics::DrawsBefore(const Camera& a, const Camera& b) const noexcept {
    const float da = OrderDepth(a), db = OrderDepth(b);
    if (da != db) return da < db;
    return HierarchyBefore(a.GetNode(), b.GetNode(), scenes_);
}

Camera* Graphics::MainCamera() const noexcept {
    const bool regular = HasRegularCamera();
    Camera* best = nullptr;
    // Only a camera strictly before the best replaces it, so in a full tie, such as two cameras on
    // one node, the one enabled first stays.
    for (Camera* c : cameras_)
        if ((!regular || !c->Fallback()) && (!best || DrawsBefore(*c, *best))) best = c;
    return best;
}

void Graphics::DrawingCameras(std::vector<Camera*>& out) const {
    out.clear();
    const bool regular = HasRegularCamera();
    for (Camera* c : cameras_)
        if (!regular || !c->Fallback()) out.push_back(c);
    std::sort(out.begin(), out.end(), [this](const Camera* a, const Camera* b) { return DrawsBefore(*a, *b); });
}

Graphics& Gfx() { return Engine::Current().Gfx(); }

} // namespace eng
