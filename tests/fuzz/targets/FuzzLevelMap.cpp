// Tiled maps (Levels/*.tmj) built into level scenes; their tilesets come from
// the shipped assets (tiles.tsj) or are embedded in the input.
#include "FuzzSupport.h"
#include "engine/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/serial/SceneLoader.h"
#include "engine/world/LevelScene.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    eng::Engine& engine = dkfuzz::FuzzEngine();
    dkfuzz::WriteScratch("Levels/FuzzMap.tmj", dkfuzz::AsText(data, size));
    dkfuzz::ExpectCleanRejection("level map", [&] {
        eng::SceneLoader loader(engine.Assets(), engine.Components());
        eng::RegisterLevelFormat(loader);
        loader.BuildScene("FuzzMap");
    });
    return 0;
}
