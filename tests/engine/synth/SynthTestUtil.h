/*
 * Turns JSON text into sound sources and measures rendered samples by peak level and by pitch, so
 * that a test can judge a sound without an exact sample listing.
 */
#pragma once
// Small helpers shared by the synthesiser tests.
#include "engine/audio/synth/Parser.h"
#include "engine/audio/synth/Render.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

namespace synth_test {

inline eng::synth::SoundSource Parse(const std::string& json) {
    return eng::synth::ParseSoundSource(nlohmann::json::parse(json), "test.json");
}

// from and to count interleaved samples, not frames, and an empty range gives 0. Widening to int
// before abs lets -32768 come out as 32768.
inline int Peak(const eng::synth::Pcm& pcm, std::size_t from = 0, std::size_t to = SIZE_MAX) {
    int peak = 0;
    for (std::size_t i = from; i < std::min(to, pcm.samples.size()); ++i) peak = std::max(peak, std::abs(int{pcm.samples[i]}));
    return peak;
}

// Frequency from rising zero crossings of channel 0 over [from, to) frames.
inline double Frequency(const eng::synth::Pcm& pcm, std::size_t from, std::size_t to) {
    int crossings = 0;
    std::size_t first = 0, last = 0;
    for (std::size_t f = from + 1; f < to; ++f) {
        const int a = pcm.samples[(f - 1) * pcm.channels], b = pcm.samples[f * pcm.channels];
        if (a < 0 && b >= 0) {
            if (crossings == 0) first = f;
            last = f;
            ++crossings;
        }
    }
    // n crossings span n - 1 periods: 11 crossings over 4410 frames at 44100 Hz give 10 * 44100 /
    // 4410 = 100 Hz.
    return crossings < 2 ? 0.0 : (crossings - 1) * double(pcm.sampleRate) / double(last - first);
}

} // namespace synth_test
