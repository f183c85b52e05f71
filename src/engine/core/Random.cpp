#include "engine/core/Random.h"

#include <random>

namespace eng {
namespace {

struct State {
    std::uint64_t seed = 20261222;
    std::mt19937_64 engine{seed};
};

State& Shared() {
    static State state;
    return state;
}

} // namespace

void Random::Seed(std::uint64_t seed) {
    Shared().seed = seed;
    Shared().engine.seed(seed);
}

std::uint64_t Random::CurrentSeed() { return Shared().seed; }

int Random::Range(int min, int max) {
    if (max <= min) return min;
    // Width in 64 bits: max - min can exceed INT_MAX. Rejection keeps it unbiased.
    const std::uint64_t width = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % width;
    std::uint64_t draw;
    do draw = Shared().engine(); while (draw >= limit);
    return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(draw % width));
}

float Random::Value() {
    // 24 random bits over 2^24 - 1 reach both 0 and 1 exactly.
    return static_cast<float>(Shared().engine() >> 40) / static_cast<float>((1u << 24) - 1);
}

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

} // namespace eng
