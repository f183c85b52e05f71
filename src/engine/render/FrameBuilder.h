#pragma once
// Turns the loaded scenes into one frame's draw list: for every drawing camera
// (by depth), its background and then every world renderable by sorting order
// (ties in hierarchy order); after all cameras, the overlay passes in hierarchy
// order. Reuses its buffers, so a steady frame does not allocate.
#include <cstdint>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/ScreenSize.h"

namespace eng {

class Camera;
class Graphics;
class Node;
class OverlayPass;
class WorldRenderable;

class FrameBuilder {
public:
    void Build(Graphics& graphics, ScreenSize screen, DrawList& out);

private:
    struct WorldEntry {
        int order;
        int index; // hierarchy position
        const WorldRenderable* renderable;
    };
    void Walk(const Node& node);
    void CollectOverlays(DrawList& out, ScreenSize screen);

    std::vector<WorldEntry> world_;
    std::vector<OverlayPass*> overlays_;
    std::vector<Camera*> cameras_;
    std::vector<std::uint64_t> reported_; // overlay passes whose failure was logged
    int index_ = 0;
};

} // namespace eng
