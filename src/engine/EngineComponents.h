#pragma once
// What the engine itself brings to scene files: its component types (cameras,
// sprite renderers, tile maps, level data, the interface) and the level format (Levels/*.tmj).
// The engine constructor calls both.
namespace eng {

class ComponentRegistry;
class SceneLoader;

void RegisterEngineComponents(ComponentRegistry& registry);
void RegisterEngineSceneFormats(SceneLoader& loader);

} // namespace eng
