#pragma once
// The battle layer's component types, and its set-up of every level scene
// (LevelInit on the root, ZConfigLevelPoint on each spawn point).
namespace eng {
class ComponentRegistry;
class SceneLoader;
} // namespace eng

void RegisterBattleComponents(eng::ComponentRegistry& registry, eng::SceneLoader& loader);
