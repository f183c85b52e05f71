/*
 * Loads the level beside the demo scene, fits the camera to its tile map and puts one creature per
 * listed template on a random free tile. Run does this once as a task begun in Start. Afterwards
 * the director only answers IsTaken, which each walker calls through a callback before it picks
 * its next cell.
 */
#include "app/demo/DemoDirector.h"

#include <algorithm>

#include "app/demo/DemoWalker.h"
#include "engine/Engine.h"
#include "engine/Errors.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/serial/Instantiate.h"
#include "engine/world/TileMap.h"

namespace dk {

void DemoDirector::Start() { StartTask(Run()); }

eng::Task<void> DemoDirector::Run() {
    auto& scenes = eng::Engine::Current().Scenes();
    // Additive loading keeps the demo scene, and with it this component, alive while the level
    // comes in.
    co_await eng::Await(scenes.LoadScene(Level, eng::LoadMode::Additive));
    eng::Scene* level = scenes.Find(Level);
    eng::TileMap* map = nullptr;
    for (auto& root : level->Roots())
        if (eng::Node* walkable = root->Find("Walkable")) map = walkable->GetComponent<eng::TileMap>();
    if (!map) throw eng::EngineError("level " + Level + " has no Walkable tile map");
    // The level's own spawn markers are for the battle, not for the demo.
    if (eng::Node* points = map->GetNode().Find("Points")) points->SetActive(false);

    const eng::Vec3 low = map->CellToWorld({0, 0});
    // Width and height are one past the last cell, so the two points span the whole map, last row
    // and column included.
    const eng::Vec3 high = map->CellToWorld({map->Width(), map->Height()});
    if (eng::Camera* cam = Camera.TryGet()) {
        cam->GetNode().SetPosition({(low.x + high.x) * 0.5f, (low.y + high.y) * 0.5f, -10});
        // The orthographic size is half the visible height: a map 10 units high gives 5 plus a
        // margin of 0.6, so 5.6.
        cam->SetOrthographicSize((high.y - low.y) * 0.5f + 0.6f);
    }

    std::vector<eng::GridCell> free;
    for (int y = 0; y < map->Height(); ++y)
        for (int x = 0; x < map->Width(); ++x)
            if (map->HasTile({x, y})) free.push_back({x, y});
    eng::Ref<DemoDirector> self(this);
    for (auto& prefab : Walkers) {
        // With more templates than free tiles, the remaining ones are not created.
        if (free.empty()) break;
        const std::size_t pick = static_cast<std::size_t>(eng::Random::Range(0, static_cast<int>(free.size())));
        eng::Node& creature = eng::InstantiateTemplate(prefab.path, &GetNode());
        auto& walker = creature.AddComponent<DemoWalker>();
        walker.Map = map;
        walker.Cell = free[pick];
        // The reference is checked at each call, so a walker that outlives the director finds no
        // cell taken.
        walker.IsTaken = [self](eng::GridCell cell) { return self && self->IsTaken(cell); };
        walkers_.emplace_back(&walker);
        // Takes the tile out of the choice so that no two creatures start on it.
        free.erase(free.begin() + static_cast<std::ptrdiff_t>(pick));
    }
}

bool DemoDirector::IsTaken(eng::GridCell cell) const {
    return std::any_of(walkers_.begin(), walkers_.end(), [cell](auto& w) { return w && w->Cell == cell; });
}

} // namespace dk
