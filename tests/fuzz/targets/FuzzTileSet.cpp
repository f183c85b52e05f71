// Tiled tileset files (.tsj), resolved against the game's sprite atlas.
#include "FuzzSupport.h"
#include "engine/Engine.h"
#include "engine/render/Graphics.h"
#include "engine/serial/SceneLoader.h"
#include "engine/world/TileSet.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    eng::Engine& engine = dkfuzz::FuzzEngine();
    const std::string file = "Levels/FuzzTiles.tsj";
    dkfuzz::ExpectCleanRejection("tileset", [&] {
        // The input is parsed from memory and nothing is written to the scratch folder; `file`
        // only gives the parser and the reader a name for it.
        eng::TileSet::Read(eng::ParseJsonText(dkfuzz::AsText(data, size), file), file, "", engine.Gfx().Atlases());
    });
    return 0;
}
