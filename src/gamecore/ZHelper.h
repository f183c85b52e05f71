#pragma once
// ZHelper gathers the game's small utilities; the framework adds its own to
// this namespace in framework/. This file holds the creature identity counter.
#include <cstdint>

namespace ZHelper {

// Next creature identity of the run: the counter starts at 1000000, so the
// first call returns 1000001. Never reset (not even by a new game), so
// identities stay unique for the whole run. Safe from any thread.
std::int32_t GUID() noexcept;

} // namespace ZHelper
