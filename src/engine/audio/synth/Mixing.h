#pragma once
// The sample loops that add sounds together. Written over fixed-size chunks
// with unaliased pointers so that the compiler vectorises them even at -O2.
#include <cstddef>

namespace eng::synth {

// dest[i] += src[i] * gain for i < n.
void AddScaled(float* __restrict dest, const float* __restrict src, std::size_t n, float gain);

// Into interleaved stereo: dest[2i] += src[i] * left, dest[2i + 1] += src[i] * right.
void AddPanned(float* __restrict dest, const float* __restrict src, std::size_t n, float left, float right);

// One stretch of a feedback echo, n <= the delay. `ring` holds the delay
// line: on entry ring[k] is the echo bus d frames before track[k]; on exit it
// is the bus at track[k], ready for the next stretch.
void EchoStretch(float* __restrict track, float* __restrict ring, std::size_t n, float feedback, float mix);

} // namespace eng::synth
