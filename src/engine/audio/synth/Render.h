#pragma once
// Turns a sound source into PCM: 44100 Hz, 16-bit. Effects are mono, music is
// stereo (interleaved left, right). The same source always gives the same samples.
#include "engine/audio/synth/SoundSource.h"

#include <cstdint>
#include <vector>

namespace eng::synth {

struct Pcm {
    int sampleRate = kSampleRate;
    int channels = 1;
    std::vector<std::int16_t> samples; // interleaved

    std::int64_t Frames() const { return static_cast<std::int64_t>(samples.size()) / channels; }
    double Seconds() const { return static_cast<double>(Frames()) / sampleRate; }
};

// The clip's length, worked out from the notes and envelopes without making
// any audio. Equals Render(source).Seconds().
double LengthSeconds(const SoundSource& source);

Pcm Render(const SoundSource& source);

} // namespace eng::synth
