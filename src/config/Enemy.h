#pragma once
// An enemy: its battle numbers and what it drops.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "config/ConfigDocument.h"
#include "config/ConfigRecord.h"

namespace cfg {

struct DropCandidate {
    std::int32_t ItemID;
    std::int32_t Chance; // percent
};

struct Enemy : ConfigRecord {
    static constexpr std::string_view TableKey = "tbenemy";
    static constexpr std::int32_t TypeID = TypeNameHash("Enemy");

    std::int32_t ID = 0;
    std::string Prefab;                 // template under "Prefab/Enemy/"
    std::string Name;
    std::int32_t HPMax = 0;             // at least 1 (HP bars divide by it)
    std::int32_t Mobility = 0;
    std::vector<std::int32_t> Skills;   // the automatic attack uses the first
    std::vector<std::int32_t> DropNumRange; // fewest, most draws (both inclusive)
    std::vector<std::vector<std::int32_t>> DropChance; // [item ID, chance %]
    std::string Desc;

    static Enemy DeserializeEnemy(const ConfigDocument& row);
    void ResolveRef(const Tables&) const {}
    std::string ToString() const;

    // Checked reads of the drop data; short lists raise ConfigFormatError.
    std::int32_t DropMin() const;
    std::int32_t DropMax() const;
    DropCandidate Drop(std::size_t index) const;
};

} // namespace cfg
