#pragma once
// Demo scene: a creature that wanders the walkable cells of a tile map, hopping
// from cell to cell with footsteps, facing where it goes, resting in between.
#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/task/Task.h"
#include "engine/world/GridCell.h"

namespace eng {
class TileMap;
}

namespace dk {

class DemoWalker : public eng::Component {
public:
    // Set by the director before the walker starts.
    eng::Ref<eng::TileMap> Map;
    // Cells taken by other walkers, so two never share one.
    std::function<bool(eng::GridCell)> IsTaken;
    eng::GridCell Cell;

protected:
    void Start() override;

private:
    eng::Task<void> Wander();
    std::vector<eng::GridCell> FreeNeighbours() const;
    eng::Vec3 CellCentre(eng::GridCell cell) const;
};

} // namespace dk
