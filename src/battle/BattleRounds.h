#pragma once
// The bookkeeping of a round start: counter, overtime penalty, move flags, SP.
#include <cstdint>

#include "gamecore/ZDataBattle.h"

namespace battle_rules {
constexpr std::int32_t kSPPerRound = 3;
constexpr std::int32_t kSPCap = 5;
constexpr std::int32_t kOvertimePenalty = 5;
} // namespace battle_rules

// Odd rounds are the heroes', even rounds the enemies'.
constexpr bool IsHeroRound(std::int32_t round) noexcept { return round % 2 != 0; }

// Counts the round; beyond the limit it costs satiety (never below 0); drops
// the selection; every creature on the field may move again and gains SP,
// never ending above the cap.
void StartRound(ZDataBattle& battle, std::int32_t& satiety);
