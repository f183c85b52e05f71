// Template files (Prefab/), read by a loader of their own so no input is served from an earlier one's cache.
#include "FuzzSupport.h"
#include "engine/Engine.h"
#include "engine/scene/Node.h"
#include "engine/serial/SceneLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    eng::Engine& engine = dkfuzz::FuzzEngine();
    dkfuzz::WriteScratch("Prefab/FuzzTemplate.json", dkfuzz::AsText(data, size));
    dkfuzz::ExpectCleanRejection("template", [&] {
        eng::SceneLoader loader(engine.Assets(), engine.Components());
        loader.BuildTemplate("Prefab/FuzzTemplate");
    });
    return 0;
}
