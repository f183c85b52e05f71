#pragma once
// A table file whose content does not fit its schema, or a row whose data is
// too short for what a consumer asks of it. The message reads
//   Configs/tbguest.json: row 3 (ID 200004): field "Satiety": expected a number, got a string
// naming the file, the row (index and ID when known), the field and the fault.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/Errors.h"

namespace cfg {

struct ConfigPlace {
    std::string File;                 // "Configs/" + table key + ".json"
    std::optional<std::size_t> Row;   // index of the row in the file
    std::optional<std::int32_t> RowID;
    std::string Field;                // field name with list indices, e.g. DropChance[1][0]
    std::string Pointer;              // JSON pointer of the faulty value, from the root when the row is known
};

class ConfigFormatError : public eng::AssetError {
public:
    ConfigFormatError(ConfigPlace place, std::string problem);

    const ConfigPlace& Place() const noexcept { return place_; }

    // This error placed at a row of its file (used by the table build).
    ConfigFormatError AtRow(std::size_t row, std::optional<std::int32_t> rowID,
                            const std::string& rowPointer) const;

private:
    ConfigPlace place_;
};

// "Configs/tbhero.json" for the key "tbhero".
std::string TableFileName(std::string_view tableKey);

} // namespace cfg
