#pragma once
// Keeps every child of its node in the middle of the grid cell it stands in.
#include "engine/core/Object.h"
#include "engine/scene/Component.h"

namespace eng {
class TileMap;
}

class GridRePos : public eng::Component {
public:
    // The grid; the tile map on this node when not set.
    eng::Ref<eng::TileMap> grid;

protected:
    void Update() override;
};
