#pragma once
// The last stage of every clip: master gain, loop seam, level and conversion
// to 16-bit samples.
#include "engine/audio/synth/Branchless.h"

#include <cmath>
#include <cstdint>
#include <vector>

namespace eng::synth {

// Adds everything past `frames` back onto the start, so that a loop's
// release tails and echoes carry over the seam as they would on replay.
void FoldLoop(std::vector<float>& interleaved, int channels, std::int64_t frames);

// Scales by `gain`; if the mix then peaks above full scale it is scaled down
// to peak at full scale. A soft knee above 0.8 rounds the peaks off, so the
// output never exceeds 0.9 of full scale and never clips.
std::vector<std::int16_t> Finish(const std::vector<float>& interleaved, float gain);

// The knee alone: straight up to 0.8, then u/(1+u) above it, which joins with
// slope 1 and brings full scale (input 1) out at 0.9. Branch-free, so the
// loop over a clip vectorises.
inline float SoftKnee(float x) {
    constexpr float kKnee = 0.8f;
    const float a = std::abs(x);
    const float over = (a - kKnee) * (1.0f / (1.0f - kKnee));
    const float u = NonNegative(over); // how far above the knee, 1 = full scale
    return std::copysign(a + (1.0f - kKnee) * (u / (1.0f + u) - u), x);
}

} // namespace eng::synth
