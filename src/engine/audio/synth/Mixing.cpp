/*
 * Adds mono sounds into mono or stereo tracks and runs the echo, in chunks of 64 with a plain loop
 * for the rest. With n = 150, two chunks cover 128 samples and the last 22 go singly.
 */
#include "engine/audio/synth/Mixing.h"

namespace eng::synth {

namespace {

constexpr std::size_t kChunk = 64;

} // namespace

void AddScaled(float* __restrict dest, const float* __restrict src, std::size_t n, float gain) {
    std::size_t i = 0;
    for (; i + kChunk <= n; i += kChunk) {
        for (std::size_t k = 0; k < kChunk; ++k) dest[i + k] += src[i + k] * gain;
    }
    for (; i < n; ++i) dest[i] += src[i] * gain;
}

void AddPanned(float* __restrict dest, const float* __restrict src, std::size_t n, float left, float right) {
    std::size_t i = 0;
    for (; i + kChunk <= n; i += kChunk) {
        for (std::size_t k = 0; k < kChunk; ++k) {
            dest[2 * (i + k)] += src[i + k] * left;
            dest[2 * (i + k) + 1] += src[i + k] * right;
        }
    }
    for (; i < n; ++i) {
        dest[2 * i] += src[i] * left;
        dest[2 * i + 1] += src[i] * right;
    }
}

void EchoStretch(float* __restrict track, float* __restrict ring, std::size_t n, float feedback, float mix) {
    // The old ring value is read before it is overwritten. With track 1, ring 0.5, feedback 0.5
    // and mix 0.4, the ring becomes 1.25 and the track 1.2. The ring takes the dry track, so mix
    // does not affect how fast the echoes fade. Each slot is visited once, which is why n may not
    // exceed the delay.
    const auto step = [&](std::size_t k) {
        const float delayed = ring[k];
        ring[k] = track[k] + feedback * delayed;
        track[k] += mix * delayed;
    };
    std::size_t i = 0;
    for (; i + kChunk <= n; i += kChunk) {
        for (std::size_t k = 0; k < kChunk; ++k) step(i + k);
    }
    for (; i < n; ++i) step(i);
}

} // namespace eng::synth
