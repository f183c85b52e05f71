#pragma once
// The bookkeeping of a round start: counter, overtime penalty, move flags, SP.
#include <cstdint>
#include <vector>

#include "gamecore/ZDataBattle.h"

namespace battle_rules {
constexpr std::int32_t kSPPerRound = 3;
constexpr std::int32_t kOvertimePenalty = 5;
} // namespace battle_rules

// Odd rounds are the heroes', even rounds the enemies'.
constexpr bool IsHeroRound(std::int32_t round) noexcept { return round % 2 != 0; }
constexpr Camp ActingCamp(std::int32_t round) noexcept { return IsHeroRound(round) ? Camp::Hero : Camp::Enemy; }

// Whether a round costs satiety: every round past the limit does.
constexpr bool IsOvertime(std::int32_t round, std::int32_t roundLimit) noexcept { return round > roundLimit; }

// Who acts in the enemies' round, one after another: every creature on the
// field not of the hero camp, in the field's order, as the round starts.
std::vector<ZCreatureRef> EnemyRoundActors(const CreatureMap& field);

// Counts the round; in overtime it costs satiety (never below 0); drops the
// selection; every creature on the field may move again and gains SP, never
// ending above the maximum (cfg::MaxSP).
void StartRound(ZDataBattle& battle, std::int32_t& satiety);
