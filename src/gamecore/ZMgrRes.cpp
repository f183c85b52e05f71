/*
 * Reads shipped text through the engine's streaming reader and finds the shared atlas by name,
 * checking the manager and the registered pointer before using either.
 */
#include "gamecore/ZMgrRes.h"

#include "engine/Errors.h"

#include "engine/io/StreamingAssets.h"

eng::Task<std::optional<std::string>> ZMgrRes::LoadStreamingAssetsText(std::string uri) {
    return eng::ReadStreamingText(std::move(uri));
}

const eng::SpriteAtlas& ZMgrRes::MainAtlas() {
    if (Ins)
        if (const auto found = Ins->SpriteAtlases.find("SpriteAtlas"); found != Ins->SpriteAtlases.end() && found->second)
            return *found->second;
    throw eng::EngineError("the sprite atlas \"SpriteAtlas\" is not loaded");
}
