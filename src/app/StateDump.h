#pragma once
// The `dump` script command: the game state as one JSON object.
#include <nlohmann/json.hpp>

namespace eng {
class Engine;
}

namespace dk {

// {"Scenes": [loaded, in load order], "Frame": n, …} — keys are documented in docs/scripting.md.
nlohmann::json BuildStateDump(eng::Engine& engine);

} // namespace dk
