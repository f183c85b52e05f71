#pragma once
// Where sounds go: the sound card through OpenAL, or nowhere. Both keep the same
// playing state, so the game behaves identically with and without sound.
#include <cstdint>
#include <memory>

#include "engine/audio/AudioClip.h"

namespace eng {

using VoiceId = std::uint32_t;

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual VoiceId Play(const AudioClipRef& clip, float volume, float pitch, bool loop) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    virtual void SetPitch(VoiceId voice, float pitch) = 0;
    virtual void SetLoop(VoiceId voice, bool loop) = 0;
    virtual bool IsPlaying(VoiceId voice) const = 0;
    // Once per frame with the frame's unscaled time.
    virtual void Update(double unscaledNow) = 0;
    virtual bool Audible() const noexcept = 0;

    // One gain over everything that plays (0 mutes), kept apart from the voices' own volumes.
    void SetMasterGain(float gain) {
        masterGain_ = gain >= 0 && gain <= 1 ? gain : (gain > 1 ? 1.0f : 0.0f);
        ApplyMasterGain(masterGain_);
    }
    float MasterGain() const noexcept { return masterGain_; }

protected:
    virtual void ApplyMasterGain(float) {}

private:
    float masterGain_ = 1;
};

// Plays nothing; a voice plays for its clip's length divided by its pitch.
std::unique_ptr<AudioBackend> MakeSilentBackend();
// The sound card; null (after one warning) when there is no device.
std::unique_ptr<AudioBackend> MakeOpenAlBackend();

} // namespace eng
