#pragma once
#include <bit>
#include <cstdint>

namespace eng::synth {

// max(x, 0) by clearing negative numbers bit-wise. GCC keeps a ?: or
// std::max inside a sample loop as a branch under strict IEEE rules, which
// stops the loop from vectorising at -O2; this does not.
[[gnu::always_inline]] inline float NonNegative(float x) {
    const auto bits = std::bit_cast<std::int32_t>(x);
    return std::bit_cast<float>(bits & ~(bits >> 31));
}

} // namespace eng::synth
