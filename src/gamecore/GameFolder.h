#pragma once
// The name of the game's own folder under the player's data and config folders.
#include <string_view>

namespace dk {
inline constexpr std::string_view kGameFolder = "duskkitchen";
} // namespace dk
