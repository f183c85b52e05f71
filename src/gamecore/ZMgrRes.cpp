#include "gamecore/ZMgrRes.h"

#include "engine/io/StreamingAssets.h"

eng::Task<std::optional<std::string>> ZMgrRes::LoadStreamingAssetsText(std::string uri) {
    return eng::ReadStreamingText(std::move(uri));
}
