/*
 * Plays clips through OpenAL, with one source for each playing voice and one buffer for each clip.
 * The factory at the end opens the default device and makes a context current before it builds the
 * back end, because the al calls act on the current context. Play binds a clip's buffer to a new
 * source and hands out an id, by which the other calls find that source again. Update has to be
 * called regularly, since it returns the sources of finished voices to OpenAL's limited supply.
 */
#include <AL/al.h>
#include <AL/alc.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <unordered_map>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Log.h"

namespace eng {
namespace {

// ALSA prints its own complaints while OpenAL probes for a card; they are not
// the game's messages, so standard error is muted for the probe only.
class QuietStderr {
public:
    QuietStderr() {
        // Text already buffered belongs to the real standard error, so it is flushed before the
        // switch. The switch is made only if the old descriptor could be saved, as it could not be
        // undone otherwise.
        std::fflush(stderr);
        saved_ = dup(STDERR_FILENO);
        const int devNull = open("/dev/null", O_WRONLY);
        if (saved_ >= 0 && devNull >= 0) dup2(devNull, STDERR_FILENO);
        if (devNull >= 0) close(devNull);
    }
    ~QuietStderr() {
        // Flushed while still redirected, so that buffered probe output ends in /dev/null and not
        // on the terminal.
        std::fflush(stderr);
        if (saved_ >= 0) {
            dup2(saved_, STDERR_FILENO);
            close(saved_);
        }
    }

private:
    int saved_ = -1;
};

class OpenAlBackend final : public AudioBackend {
public:
    OpenAlBackend(ALCdevice* device, ALCcontext* context) : device_(device), context_(context) {}
    // The order matters: OpenAL refuses to delete a buffer that a source still uses, and both need
    // the context. The context is then released, destroyed, and only after that is its device
    // closed.
    ~OpenAlBackend() override {
        for (auto& [id, v] : voices_) alDeleteSources(1, &v.source);
        for (auto& [clip, b] : buffers_) alDeleteBuffers(1, &b.buffer);
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context_);
        alcCloseDevice(device_);
    }

    VoiceId Play(const AudioClipRef& clip, float volume, float pitch, bool loop) override {
        if (!clip) return 0;
        ALuint source = 0;
        alGenSources(1, &source);
        if (alGetError() != AL_NO_ERROR) return 0; // out of sources: this sound is skipped
        alSourcei(source, AL_BUFFER, static_cast<ALint>(BufferOf(clip)));
        alSourcef(source, AL_GAIN, volume);
        // AL_PITCH must be positive, so zero and negative pitches become a very slow 0.01.
        alSourcef(source, AL_PITCH, pitch > 0 ? pitch : 0.01f);
        alSourcei(source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
        alSourcePlay(source);
        // Counting up before use makes the first id 1, which leaves 0 free to mean that nothing
        // was started. Looking up 0 later simply finds no voice.
        const VoiceId id = ++lastId_;
        voices_[id] = Voice{source};
        return id;
    }
    void Stop(VoiceId voice) override {
        if (auto it = voices_.find(voice); it != voices_.end()) {
            alSourceStop(it->second.source);
            alDeleteSources(1, &it->second.source);
            voices_.erase(it);
        }
    }
    void SetVolume(VoiceId voice, float volume) override {
        if (auto* v = Find(voice)) alSourcef(v->source, AL_GAIN, volume);
    }
    void SetPitch(VoiceId voice, float pitch) override {
        if (auto* v = Find(voice)) alSourcef(v->source, AL_PITCH, pitch > 0 ? pitch : 0.01f);
    }
    void SetLoop(VoiceId voice, bool loop) override {
        if (auto* v = Find(voice)) alSourcei(v->source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    }
    bool IsPlaying(VoiceId voice) const override {
        auto it = voices_.find(voice);
        if (it == voices_.end()) return false;
        // Preset, so that a query that writes nothing reads as stopped.
        ALint state = AL_STOPPED;
        alGetSourcei(it->second.source, AL_SOURCE_STATE, &state);
        return state == AL_PLAYING;
    }
    // The clock argument is ignored because OpenAL keeps its own time. Voices that ended by
    // themselves are dropped here; afterwards their ids are unknown and calls on them do nothing.
    void Update(double) override {
        for (auto it = voices_.begin(); it != voices_.end();) {
            if (IsPlaying(it->first)) { ++it; continue; }
            alDeleteSources(1, &it->second.source);
            it = voices_.erase(it);
        }
    }
    bool Audible() const noexcept override { return true; }

protected:
    void ApplyMasterGain(float gain) override { alListenerf(AL_GAIN, gain); }

private:
    struct Voice {
        ALuint source;
    };
    struct Buffer {
        AudioClipRef clip; // keeps the key alive
        ALuint buffer;
    };
    Voice* Find(VoiceId id) {
        auto it = voices_.find(id);
        return it == voices_.end() ? nullptr : &it->second;
    }
    // Uploads a clip on its first play and shares the buffer from then on. OpenAL copies the
    // samples. The map is keyed by address, so each entry holds a reference to the clip: otherwise
    // a new clip at a freed address would play the old sound.
    ALuint BufferOf(const AudioClipRef& clip) {
        if (auto it = buffers_.find(clip.get()); it != buffers_.end()) return it->second.buffer;
        const PcmData& pcm = clip->Samples();
        ALuint buffer = 0;
        alGenBuffers(1, &buffer);
        alBufferData(buffer, pcm.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, pcm.samples.data(),
                     static_cast<ALsizei>(pcm.samples.size() * sizeof(std::int16_t)), pcm.sampleRate);
        buffers_[clip.get()] = Buffer{clip, buffer};
        return buffer;
    }

    ALCdevice* device_;
    ALCcontext* context_;
    std::unordered_map<VoiceId, Voice> voices_;
    std::unordered_map<const AudioClip*, Buffer> buffers_;
    VoiceId lastId_ = 0;
};

} // namespace

std::unique_ptr<AudioBackend> MakeOpenAlBackend() {
    ALCdevice* device = nullptr;
    {
        QuietStderr quiet;
        device = alcOpenDevice(nullptr);
    }
    if (!device) {
        Log::Warning("no audio device: the game runs without sound");
        return nullptr;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    // On either failure the context, if there is one, goes before the device, and the caller gets
    // null.
    if (!context || !alcMakeContextCurrent(context)) {
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        Log::Warning("the audio device could not be used: the game runs without sound");
        return nullptr;
    }
    return std::make_unique<OpenAlBackend>(device, context);
}

} // namespace eng
