/*
 * Fills the component registry and the scene loader with the engine's own types. Most component
 * classes register themselves through a static RegisterType, while the interface types are added
 * as a group.
 */
#include "engine/EngineComponents.h"

#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/InterfaceComponents.h"
#include "engine/world/LevelInfo.h"
#include "engine/world/LevelScene.h"
#include "engine/world/SpawnPoint.h"
#include "engine/world/TileMap.h"

namespace eng {

void RegisterEngineComponents(ComponentRegistry& registry) {
    Camera::RegisterType(registry);
    SpriteRenderer::RegisterType(registry);
    TileMap::RegisterType(registry);
    LevelInfo::RegisterType(registry);
    SpawnPoint::RegisterType(registry);
    RegisterInterfaceComponents(registry);
}

// The level format is the single one added here.
void RegisterEngineSceneFormats(SceneLoader& loader) { RegisterLevelFormat(loader); }

} // namespace eng
