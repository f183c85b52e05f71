/*
 * Looks a text file up through the asset roots and reads it at once, but holds the text or the
 * error back until the next frame.
 */
#include "engine/io/StreamingAssets.h"

#include "engine/core/Log.h"
#include "engine/io/Assets.h"
#include "engine/task/Scheduler.h"

namespace eng {

// Overlays are inserted at the front, so the last root is the game's own assets folder, even when
// overlays were searched too.
std::string StreamingAssetsAddress(const std::string& uri) {
    const auto& roots = Assets().Roots();
    return (roots.back() / "StreamingAssets").generic_string() + "/" + uri;
}

Task<std::optional<std::string>> ReadStreamingText(std::string uri) {
    std::optional<std::string> text;
    std::string error;
    if (auto file = Assets().Find("StreamingAssets/" + uri)) {
        try {
            text = ReadTextFile(*file);
        } catch (const std::exception& e) {
            error = e.what();
        }
    } else {
        error = StreamingAssetsAddress(uri) + ": file not found";
    }
    co_await NextFrame(); // requests complete on a later frame, never inline
    if (!error.empty()) Log::Error(error);
    co_return text;
}

} // namespace eng
