#pragma once
// On each spawn point below a level's "Points": a hero slot (SpawnID 0, filled
// in party order, in child order) or the enemy ID placed here, and the facing
// of the creature placed. Child 0 is the marker seen in a preview.
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>

#include "gamecore/ZEnums.h"
#include "engine/scene/Component.h"
#include "engine/serial/EnumField.h"

class ZConfigLevelPoint : public eng::Component {
public:
    std::int32_t SpawnID = 0;
    ZEnumFaceTo FaceTo = ZEnumFaceTo::None;

    // Marker tint: green for a hero slot, pale red for an enemy.
    void TintMarker();

protected:
    void Awake() override { TintMarker(); }
};

// "None", "Up", "Right", "Down", "Left"; none for anything else.
std::optional<ZEnumFaceTo> ParseFaceTo(std::string_view name);

template <>
struct eng::EnumNames<ZEnumFaceTo> {
    static constexpr const char* kKind = "facing";
    static constexpr std::array<std::pair<std::string_view, ZEnumFaceTo>, 5> kValues{{
        {"None", ZEnumFaceTo::None},
        {"Up", ZEnumFaceTo::Up},
        {"Right", ZEnumFaceTo::Right},
        {"Down", ZEnumFaceTo::Down},
        {"Left", ZEnumFaceTo::Left},
    }};
};
