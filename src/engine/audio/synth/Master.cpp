/*
 * Finishes a mixed clip in two independent steps: one folds the tail of a loop onto its start, the
 * other sets the level and converts to 16 bits. Folding changes the peak, so for a loop it has to
 * come before Finish.
 */
#include "engine/audio/synth/Master.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace eng::synth {

namespace {

constexpr std::size_t kChunk = 64;

} // namespace

void FoldLoop(std::vector<float>& interleaved, int channels, std::int64_t frames) {
    const std::size_t length = static_cast<std::size_t>(frames) * static_cast<std::size_t>(channels);
    // An empty loop would make the modulo below divide by zero.
    if (length == 0) {
        interleaved.clear();
        return;
    }
    // The length is a whole number of frames, so samples keep their channel: with 4 stereo frames,
    // index 9 lands on 1. A tail longer than the loop wraps again, so 17 lands on 1 too.
    for (std::size_t i = length; i < interleaved.size(); ++i) interleaved[i % length] += interleaved[i];
    interleaved.resize(length);
}

std::vector<std::int16_t> Finish(const std::vector<float>& interleaved, float gain) {
    const std::size_t n = interleaved.size();
    const float* in = interleaved.data();
    // Fixed-size chunks, so that the loops vectorise.
    float peaks[kChunk] = {};
    std::size_t i = 0;
    for (; i + kChunk <= n; i += kChunk) {
        for (std::size_t k = 0; k < kChunk; ++k) peaks[k] = std::max(peaks[k], std::abs(in[i + k]));
    }
    for (; i < n; ++i) peaks[0] = std::max(peaks[0], std::abs(in[i]));
    const float peak = *std::max_element(std::begin(peaks), std::end(peaks));
    // With a peak of 2 and a gain of 0.8 the product is 1.6, so the scale becomes 0.5. Silence has
    // peak 0 and keeps the gain, so nothing is divided by zero.
    const float scale = peak * gain > 1.0f ? 1.0f / peak : gain;

    std::vector<std::int16_t> samples(n);
    std::int16_t* out = samples.data();
    const auto convert = [scale](float x) {
        const float v = SoftKnee(x * scale) * 32767.0f;
        // The cast truncates, so adding half with the sign of v rounds to nearest: -1.6 becomes
        // -2.1 and then -2.
        return static_cast<std::int32_t>(v + std::copysign(0.5f, v));
    };
    std::int32_t rounded[kChunk];
    for (i = 0; i + kChunk <= n; i += kChunk) {
        for (std::size_t k = 0; k < kChunk; ++k) rounded[k] = convert(in[i + k]);
        for (std::size_t k = 0; k < kChunk; ++k) out[i + k] = static_cast<std::int16_t>(rounded[k]);
    }
    for (; i < n; ++i) out[i] = static_cast<std::int16_t>(convert(in[i]));
    return samples;
}

} // namespace eng::synth
