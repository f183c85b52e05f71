#pragma once
// Bodies that overlap: a creature in a lower row stands in front of one above it.
#include "gamecore/Types.h"

// True when a creature on `a` is drawn before (behind) one on `b`: higher
// rows first, and within a row from left to right.
constexpr bool DrawsBefore(Int3 a, Int3 b) noexcept { return a.y != b.y ? a.y > b.y : a.x < b.x; }
