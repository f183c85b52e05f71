/*
 * Reads an [id, amount] pair out of nested lists, turning short data into an error that names the
 * table, row and field.
 */
#include "config/ConfigRecord.h"

#include <string>

#include "config/ConfigFormatError.h"

namespace cfg {

IdAmount CheckedPair(const std::vector<std::vector<std::int32_t>>& list, std::size_t index,
                     std::string_view tableKey, std::int32_t rowID, std::string_view field) {
    const auto fail = [&](std::string problem) {
        throw ConfigFormatError(ConfigPlace{TableFileName(tableKey), std::nullopt, rowID,
                                            std::string(field) + "[" + std::to_string(index) + "]", ""},
                                std::move(problem));
    };
    // Must come before list[index]: fail throws, so an index of 2 into two entries never reaches
    // the access. Numbers after the second in an entry are ignored.
    if (index >= list.size()) fail("no such entry (the list has " + std::to_string(list.size()) + ")");
    const auto& entry = list[index];
    if (entry.size() < 2) {
        fail("has " + std::to_string(entry.size()) + (entry.size() == 1 ? " number" : " numbers") +
             "; needs 2 (an item ID and an amount)");
    }
    return {entry[0], entry[1]};
}

} // namespace cfg
