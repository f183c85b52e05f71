// SVG pictures loaded through a sprite atlas that names the input, then
// rasterised at a small size, as the renderer does when it first draws them.
#include <SDL.h>

#include <algorithm>

#include "FuzzSupport.h"
#include "engine/Engine.h"
#include "engine/render/SpriteAtlas.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    eng::Engine& engine = dkfuzz::FuzzEngine();
    static const bool atlasWritten = [] {
        // SDL keeps its error text in a per-thread buffer made on the first error:
        // made here, it is not mistaken for a leak of the first input that fails.
        SDL_SetError("none");
        dkfuzz::WriteScratch("Sprites/FuzzAtlas.json",
                             R"({"name": "FuzzAtlas", "pixelsPerUnit": 64,
                                 "sprites": [{"name": "fuzz", "file": "FuzzInput.svg", "pivot": [0.5, 0.5]}]})");
        return true;
    }();
    (void)atlasWritten;
    dkfuzz::WriteScratch("Sprites/FuzzInput.svg", dkfuzz::AsText(data, size));
    dkfuzz::ExpectCleanRejection("svg", [&] {
        auto atlas = eng::SpriteAtlas::Load(engine.Assets(), "Sprites/FuzzAtlas.json");
        for (auto& sprite : atlas->Sprites()) {
            const eng::Vec2 natural = sprite->PixelSize();
            const int w = static_cast<int>(std::clamp(natural.x, 1.0f, 48.0f));
            const int h = static_cast<int>(std::clamp(natural.y, 1.0f, 48.0f));
            SDL_FreeSurface(sprite->Image().Rasterize(w, h));
        }
    });
    return 0;
}
