#pragma once
// Resource manager: registries of loaded assets by name, and the reader of
// text files shipped in the streaming-assets folder.
#include <optional>
#include <string>
#include <unordered_map>

#include "core/ZSingleton.h"
#include "engine/audio/AudioClip.h"
#include "engine/task/Task.h"

class ZMgrRes : public ZSingleton<ZMgrRes> {
public:
    // Filled by the preloaded asset registry; first registration of a name wins.
    std::unordered_map<std::string, eng::AudioClipRef> Audios;

    // Reads "StreamingAssets/" + uri on a later frame; a failure logs its error
    // text and yields no text. Never fails.
    static eng::Task<std::optional<std::string>> LoadStreamingAssetsText(std::string uri);
};
