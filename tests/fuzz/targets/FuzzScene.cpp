// Scene files, read by a loader of their own so no input is served from an earlier one's cache.
#include "FuzzSupport.h"
#include "engine/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/serial/SceneLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    eng::Engine& engine = dkfuzz::FuzzEngine();
    dkfuzz::WriteScratch("Scenes/FuzzScene.json", dkfuzz::AsText(data, size));
    dkfuzz::ExpectCleanRejection("scene", [&] {
        eng::SceneLoader loader(engine.Assets(), engine.Components());
        loader.BuildScene("FuzzScene");
    });
    return 0;
}
