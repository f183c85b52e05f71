#pragma once
// Reads text files shipped in assets/StreamingAssets, the way the game's data
// requests work: the result arrives on a later frame, a failure logs its error
// text and yields no text.
#include <optional>
#include <string>

#include "engine/task/Task.h"

namespace eng {

// The address a request for `uri` goes to: the streaming folder, "/", then `uri`.
std::string StreamingAssetsAddress(const std::string& uri);

Task<std::optional<std::string>> ReadStreamingText(std::string uri);

} // namespace eng
