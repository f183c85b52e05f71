#pragma once
// The game's sound names, read from where the game lists them: the preload
// list ("audio:NAME") of the managers template.
#include <string>
#include <vector>

namespace dktest {

std::vector<std::string> GameSoundNames();

} // namespace dktest
