/*
 * Chooses the audio backend at construction and caches clips by name, filled on demand from sound
 * files or directly by AddClip.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/Engine.h"
#include "engine/Errors.h"
#include "engine/audio/synth/Parser.h"
#include "engine/audio/synth/Render.h"
#include "engine/io/Assets.h"

namespace eng {

AudioSystem::AudioSystem(bool audible) {
    if (audible) backend_ = MakeOpenAlBackend();
    // Covers both silence by choice and a missing sound device.
    if (!backend_) backend_ = MakeSilentBackend();
}

AudioClipRef AudioSystem::Clip(const std::string& name) {
    if (auto it = clips_.find(name); it != clips_.end()) return it->second;
    const std::string file = "Audio/" + name + ".json";
    auto path = Assets().Find(file);
    if (!path) throw AssetError(file, "", "no such sound");
    // Parsing checks the whole source now; the samples are made on first play.
    auto source = std::make_shared<synth::SoundSource>(synth::LoadSoundSource(*path));
    const double length = synth::LengthSeconds(*source);
    // The lambda shares ownership of the parsed source, keeping it alive after this call for the
    // later render.
    auto clip = std::make_shared<const AudioClip>(name, length, [source] {
        synth::Pcm pcm = synth::Render(*source);
        return PcmData{pcm.sampleRate, pcm.channels, std::move(pcm.samples)};
    });
    clips_.emplace(name, clip);
    return clip;
}

// Replaces any cached clip of the same name; an AudioSource already holding the old one keeps it.
void AudioSystem::AddClip(AudioClipRef clip) { clips_[clip->Name()] = std::move(clip); }

} // namespace eng
