#pragma once
// The battle speed the player chose: ×1, ×2 or ×4. It shortens the battle's
// walks, projectiles, pauses and banners; the game step stays frame-based, so
// a seeded run ends the same at every speed.
#include <cstdint>

// True for 1, 2 and 4.
bool IsBattleSpeed(std::int32_t speed) noexcept;
// The speed after `speed` in the settings window's cycle 1, 2, 4, 1; any
// other value starts the cycle again at 1.
std::int32_t NextBattleSpeed(std::int32_t speed) noexcept;
// A battle duration at the speed; an unknown speed counts as 1.
double AtBattleSpeed(double seconds, std::int32_t speed) noexcept;
