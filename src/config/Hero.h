#pragma once
// A party member's starting numbers and skills.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "config/ConfigDocument.h"
#include "config/ConfigRecord.h"

namespace cfg {

struct Hero : ConfigRecord {
    static constexpr std::string_view TableKey = "tbhero";
    static constexpr std::int32_t TypeID = TypeNameHash("Hero");

    std::int32_t ID = 0;
    std::string Prefab;               // template under "Prefab/Hero/"
    std::string Icon;                 // sprite in "SpriteAtlas"
    std::string Name;
    std::int32_t HPMax = 0;           // at least 1 (HP bars divide by it)
    std::vector<std::int32_t> Skills; // offered in the action panel, in order
    std::int32_t Mobility = 0;
    std::string Desc;

    static Hero DeserializeHero(const ConfigDocument& row);
    void ResolveRef(const Tables&) const {}
    std::string ToString() const;
};

} // namespace cfg
