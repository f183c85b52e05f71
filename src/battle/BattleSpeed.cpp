/*
 * Cycles the speed through 1, 2, 4 and divides durations by it: 0.5 s takes 0.125 s at 4.
 */
#include "battle/BattleSpeed.h"

bool IsBattleSpeed(std::int32_t speed) noexcept { return speed == 1 || speed == 2 || speed == 4; }

std::int32_t NextBattleSpeed(std::int32_t speed) noexcept {
    if (speed == 1) return 2;
    if (speed == 2) return 4;
    return 1;
}

double AtBattleSpeed(double seconds, std::int32_t speed) noexcept {
    return IsBattleSpeed(speed) ? seconds / speed : seconds;
}
