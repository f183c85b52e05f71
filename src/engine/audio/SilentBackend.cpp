/*
 * Imitates playback without making a sound, so that voices still end when their clip would have
 * ended. Time comes only from Update, which stores the clock and then drops finished voices.
 * Between two updates the clock stands still, so a voice started there counts from the last
 * update.
 */
#include <algorithm>
#include <unordered_map>

#include "engine/audio/AudioBackend.h"

namespace eng {
namespace {

class SilentBackend final : public AudioBackend {
public:
    VoiceId Play(const AudioClipRef& clip, float, float pitch, bool loop) override {
        // A null clip gets an id too, with length 0, so it counts as finished at once unless it
        // loops.
        const VoiceId id = ++lastId_;
        voices_[id] = Voice{clip ? clip->Length() : 0.0, std::max(pitch, 0.01f), loop, now_, 0};
        return id;
    }
    void Stop(VoiceId voice) override { voices_.erase(voice); }
    void SetVolume(VoiceId, float) override {}
    void SetPitch(VoiceId voice, float pitch) override {
        if (auto it = voices_.find(voice); it != voices_.end()) {
            // Keep the part already played; the rest goes at the new speed.
            Voice& v = it->second;
            // A 2 s clip at pitch 1 that is switched to pitch 2 after 0.5 s has played 0.5; the
            // other 1.5 s take 0.75 s, so it ends at 1.25 s.
            v.played += (now_ - v.since) * v.pitch;
            v.since = now_;
            v.pitch = std::max(pitch, 0.01f);
        }
    }
    void SetLoop(VoiceId voice, bool loop) override {
        if (auto it = voices_.find(voice); it != voices_.end()) it->second.loop = loop;
    }
    bool IsPlaying(VoiceId voice) const override {
        auto it = voices_.find(voice);
        if (it == voices_.end()) return false;
        const Voice& v = it->second;
        return v.loop || v.played + (now_ - v.since) * v.pitch < v.length;
    }
    void Update(double unscaledNow) override {
        now_ = unscaledNow;
        // The clock must be set first, as IsPlaying measures against it. Looping voices stay until
        // they are stopped or stop looping.
        std::erase_if(voices_, [this](const auto& entry) { return !IsPlaying(entry.first); });
    }
    bool Audible() const noexcept override { return false; }

private:
    struct Voice {
        double length;
        float pitch;
        bool loop;
        double since;  // when the current pitch took effect
        double played; // clip seconds played before that
    };
    std::unordered_map<VoiceId, Voice> voices_;
    VoiceId lastId_ = 0;
    double now_ = 0;
};

} // namespace

std::unique_ptr<AudioBackend> MakeSilentBackend() { return std::make_unique<SilentBackend>(); }

} // namespace eng
