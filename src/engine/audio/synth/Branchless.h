#pragma once
#include <cstdint>

#include "engine/core/Portable.h"

namespace eng::synth {

// max(x, 0) by clearing negative numbers bit-wise. GCC keeps a ?: or
// std::max inside a sample loop as a branch under strict IEEE rules, which
// stops the loop from vectorising at -O2; this does not.
[[gnu::always_inline]] inline float NonNegative(float x) {
    const auto bits = BitCast<std::int32_t>(x);
    return BitCast<float>(bits & ~(bits >> 31));
}

} // namespace eng::synth
