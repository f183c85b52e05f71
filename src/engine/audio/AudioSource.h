#pragma once
// A sound player on a node: clip, volume, pitch, loop; play, stop, is-playing.
// Stops when its node is disabled or destroyed.
#include <string>

#include "engine/audio/AudioBackend.h"
#include "engine/scene/Component.h"

namespace eng {

class AudioSource : public Component {
public:
    std::string ClipName;     // a sound of assets/Audio, loaded on wake
    float Volume = 1;
    float Pitch = 1;
    bool Loop = false;
    bool PlayOnAwake = false;

    const AudioClipRef& Clip() const noexcept { return clip_; }
    void SetClip(AudioClipRef clip) { clip_ = std::move(clip); }
    void SetVolume(float volume);
    void SetPitch(float pitch);
    void SetLoop(bool loop);

    void Play();
    void Stop();
    bool IsPlaying() const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    AudioClipRef clip_;
    VoiceId voice_ = 0;
};

} // namespace eng
