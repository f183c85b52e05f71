#pragma once
// Resource manager: registries of loaded assets by name, and the reader of
// text files shipped in the streaming-assets folder.
#include <optional>
#include <string>
#include <unordered_map>

#include "gamecore/ZSingleton.h"
#include "engine/audio/AudioClip.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/task/Task.h"

class ZMgrRes : public ZSingleton<ZMgrRes> {
public:
    // Filled by the preloaded asset registry; first registration of a name wins.
    // Atlases and images are owned by the engine's graphics for the whole run.
    std::unordered_map<std::string, const eng::Sprite*> Textures;
    std::unordered_map<std::string, const eng::SpriteAtlas*> SpriteAtlases;
    std::unordered_map<std::string, eng::AudioClipRef> Audios;

    // Reads "StreamingAssets/" + uri on a later frame; a failure logs its error
    // text and yields no text. Never fails.
    static eng::Task<std::optional<std::string>> LoadStreamingAssetsText(std::string uri);
    // The preloaded atlas "SpriteAtlas" every window and the battle draw from;
    // raises EngineError without a resource manager or the atlas.
    static const eng::SpriteAtlas& MainAtlas();
};
