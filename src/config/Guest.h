#pragma once
// A kitchen guest and its demands.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "config/ConfigDocument.h"
#include "config/ConfigRecord.h"

namespace cfg {

struct Guest : ConfigRecord {
    static constexpr std::string_view TableKey = "tbguest";
    static constexpr std::int32_t TypeID = TypeNameHash("Guest");

    std::int32_t ID = 0;
    std::string Icon;       // sprite in "SpriteAtlas"
    std::string Name;
    std::int32_t Satiety = 0; // demand; never 0 (the serving reward divides by it)
    std::int32_t Rarity = 0;  // demand; never 0 (the serving reward divides by it)
    std::vector<std::int32_t> ExtraRequest;
    std::int32_t BaseReward = 0;
    std::string Desc;

    static Guest DeserializeGuest(const ConfigDocument& row);
    void ResolveRef(const Tables&) const {}
    std::string ToString() const;
};

} // namespace cfg
