#pragma once
// The one shared random generator. Integer draws are half-open [min, max);
// float draws are closed [min, max]. Seeded from the command line for replays.
#include <cstdint>

namespace eng {

class Random {
public:
    static void Seed(std::uint64_t seed);
    static std::uint64_t CurrentSeed();
    // Uniform integer in [min, max); returns min when max <= min.
    static int Range(int min, int max);
    // Uniform float in [min, max].
    static float Range(float min, float max);
    // Uniform float in [0, 1].
    static float Value();
};

} // namespace eng
