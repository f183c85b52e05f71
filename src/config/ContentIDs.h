#pragma once
// IDs and limits that code and content must agree on.
#include <array>
#include <cstdint>

namespace cfg {

// Every new adventure puts these heroes into the party, in this order.
inline constexpr std::array<std::int32_t, 4> PartyHeroIDs = {100001, 100002, 100003, 100004};

// Kitchen guest cards show the guests FirstGuestID, FirstGuestID + 1, ... one per card.
inline constexpr std::int32_t FirstGuestID = 200001;

// What cooking yields when the board matches no recipe.
inline constexpr std::int32_t FailedDishID = 610999;

// Skill points never rise above this; a skill costing more is never affordable.
inline constexpr std::int32_t MaxSP = 5;

} // namespace cfg
