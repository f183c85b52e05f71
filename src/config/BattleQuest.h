#pragma once
// A battle quest listed by the battle window.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "config/ConfigDocument.h"
#include "config/ConfigRecord.h"

namespace cfg {

struct BattleQuest : ConfigRecord {
    static constexpr std::string_view TableKey = "tbbattlequest";
    static constexpr std::int32_t TypeID = TypeNameHash("BattleQuest");

    std::int32_t ID = 0;
    std::string Description;              // shown in the quest list
    bool IsMain = false;
    std::vector<std::string> CompleteCon; // the check mark shows when this is empty

    static BattleQuest DeserializeBattleQuest(const ConfigDocument& row);
    void ResolveRef(const Tables&) const {}
    std::string ToString() const;
};

} // namespace cfg
