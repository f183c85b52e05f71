/*
 * Snaps the children on each Update by turning their position into a cell and back into that
 * cell's corner plus half a cell; without a map nothing moves.
 */
#include "battle/GridRePos.h"

#include "engine/scene/Node.h"
#include "engine/world/TileMap.h"

void GridRePos::Update() {
    if (!grid) grid = GetNode().GetComponent<eng::TileMap>();
    eng::TileMap* map = grid.TryGet();
    if (!map) return;
    const eng::Vec2 size = map->CellSize();
    for (auto& child : GetNode().Children()) {
        const eng::Vec3 corner = map->CellToWorld(map->WorldToCell(child->Position()));
        child->SetPosition({corner.x + size.x * 0.5f, corner.y + size.y * 0.5f, corner.z});
    }
}
