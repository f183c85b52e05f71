#pragma once
// On the root node of a level scene: the level's own numbers from its map
// properties, for the battle code to read.
#include "engine/scene/Component.h"

namespace eng {

class ComponentRegistry;

class LevelInfo final : public Component {
public:
    static constexpr const char* kTypeName = "LevelInfo";
    static constexpr int kDefaultRoundLimit = 14;
    static void RegisterType(ComponentRegistry& registry);

    // Rounds before overtime costs satiety (map property "RoundLimit").
    int RoundLimit = kDefaultRoundLimit;
};

} // namespace eng
