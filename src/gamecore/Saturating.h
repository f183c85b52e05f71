#pragma once
// 32-bit game numbers (money, HP, SP, counts) change by saturating: a sum
// past the limits stops at them instead of overflowing, which C++ leaves
// undefined.
#include <algorithm>
#include <cstdint>
#include <limits>

constexpr std::int32_t SaturatingAdd(std::int32_t value, std::int64_t change) noexcept {
    constexpr std::int64_t lo = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t hi = std::numeric_limits<std::int32_t>::max();
    // Both parts then fit 33 bits, so the 64-bit sum cannot overflow.
    const std::int64_t sum = std::int64_t{value} + std::clamp(change, lo - hi, hi - lo);
    return static_cast<std::int32_t>(std::clamp(sum, lo, hi));
}
