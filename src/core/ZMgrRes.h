#pragma once
// Resource manager: registries of loaded assets by name, and the reader of
// text files shipped in the streaming-assets folder.
#include <optional>
#include <string>

#include "core/ZSingleton.h"
#include "engine/task/Task.h"

class ZMgrRes : public ZSingleton<ZMgrRes> {
public:
    // Reads "StreamingAssets/" + uri on a later frame; a failure logs its error
    // text and yields no text. Never fails.
    static eng::Task<std::optional<std::string>> LoadStreamingAssetsText(std::string uri);
};
