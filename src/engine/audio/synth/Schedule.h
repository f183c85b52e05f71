#pragma once
// Turns a sound source into the sound events to play, with their start and
// length in frames. Cheap: no audio is made, so the clip length is known
// without rendering.
#include "engine/audio/synth/SoundSource.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace eng::synth {

// One voice of an event, starting with it. A chord plays the voice at
// several pitches at once; they share the filter and envelope, which is the
// same sound as separate voices, made for less.
struct VoiceInstance {
    const Voice* voice = nullptr;
    std::int64_t gate = 1;            // frames held before the release
    std::vector<double> pitchesHz{0}; // before the voice's transpose, detune, glide and vibrato; 0 for noise
    std::uint32_t seed = 1;           // for noise
};

// Frames from the voice's start until it falls silent: the end of its
// release, or of its decay if it has no sustain.
std::int64_t VoiceFrames(const VoiceInstance& v);

// Voices that start together: one note of a track (every voice of its
// instrument, for every pitch of a chord), or one play of an effect voice.
// Two events with the same voices sound the same, whatever their gain.
struct Event {
    std::int64_t start = 0;
    float gain = 1; // velocity or random variation; each voice's gain comes on top
    std::vector<VoiceInstance> voices;

    std::int64_t Frames() const;
};

struct EchoPlan {
    std::int64_t delay = 0; // frames
    float feedback = 0;
    float mix = 0;
    std::int64_t tail = 0; // frames until the echoes have died away
};

struct TrackPlan {
    float left = 1, right = 1; // mono clips use `left`
    std::optional<EchoPlan> echo;
    std::vector<Event> events;
    std::int64_t end = 0; // frame just past the last sound, echoes included
};

struct Plan {
    int channels = 1;
    bool loop = false;
    std::int64_t frames = 0; // the clip's length
    float gain = 1;
    std::vector<TrackPlan> tracks;
};

// The plan points into `source`, which must outlive it.
Plan MakePlan(const SoundSource& source);

} // namespace eng::synth
