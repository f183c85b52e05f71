#pragma once
// The engine's sound: one back end (OpenAL, or silent when headless, muted or
// without a device) and the clips by name, made from assets/Audio/NAME.json.
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/audio/AudioBackend.h"

namespace eng {

class AudioSystem {
public:
    // `audible` false: the silent back end without trying a device.
    explicit AudioSystem(bool audible);

    AudioBackend& Backend() noexcept { return *backend_; }
    // The clip of that name from assets/Audio/; throws AssetError naming the file.
    AudioClipRef Clip(const std::string& name);
    // Registers a clip made in code (tests, generated sounds).
    void AddClip(AudioClipRef clip);

private:
    std::unique_ptr<AudioBackend> backend_;
    std::unordered_map<std::string, AudioClipRef> clips_;
};

AudioSystem& Audio();

} // namespace eng
