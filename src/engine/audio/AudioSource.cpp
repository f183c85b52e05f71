/*
 * Plays a clip through at most one backend voice, whose id is kept in voice_; 0 means none and is
 * tested before the backend is called.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"

namespace eng {

void AudioSource::Awake() {
    // A clip given through SetClip before waking takes precedence over ClipName.
    if (!ClipName.empty() && !clip_) clip_ = Audio().Clip(ClipName);
}

void AudioSource::OnEnable() {
    if (PlayOnAwake && clip_ && !IsPlaying()) Play();
}

void AudioSource::OnDisable() { Stop(); }
void AudioSource::OnDestroy() { Stop(); }

void AudioSource::SetVolume(float volume) {
    Volume = volume;
    if (voice_) Audio().Backend().SetVolume(voice_, volume);
}

void AudioSource::SetPitch(float pitch) {
    Pitch = pitch;
    if (voice_) Audio().Backend().SetPitch(voice_, pitch);
}

void AudioSource::SetLoop(bool loop) {
    Loop = loop;
    if (voice_) Audio().Backend().SetLoop(voice_, loop);
}

void AudioSource::Play() {
    // Without this, the old voice's id would be overwritten and a looping sound could no longer be
    // stopped from here.
    Stop();
    if (clip_) voice_ = Audio().Backend().Play(clip_, Volume, Pitch, Loop);
}

void AudioSource::Stop() {
    if (voice_) Audio().Backend().Stop(voice_);
    voice_ = 0;
}

bool AudioSource::IsPlaying() const { return voice_ && Audio().Backend().IsPlaying(voice_); }

} // namespace eng
