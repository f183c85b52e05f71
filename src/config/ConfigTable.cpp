/*
 * Walks the rows of a parsed table and gives errors raised on the way their position in the file.
 * The ConfigTable constructor passes ForEachRow a callback that deserializes and stores one row; a
 * ConfigFormatError from it is caught here and thrown again with row index, ID and pointer. The
 * first bad row ends the walk, so no table is built from part of a file.
 */
#include "config/ConfigTable.h"

#include "config/FieldReader.h"
#include "engine/serial/JsonField.h"

namespace cfg {
namespace {

// Runs while another error is being placed, so it must not raise a ConfigFormatError of its own: a
// row without a usable ID gives nullopt and the message goes without it.
std::optional<std::int32_t> ReadableID(const ConfigDocument& row) {
    if (!row.is_object()) return std::nullopt;
    const auto id = row.find("ID");
    if (id == row.end() || !id->is_number()) return std::nullopt;
    try {
        return FieldReader(row, "").Int("ID");
    } catch (const ConfigFormatError&) {
        return std::nullopt; // out of range: the row's own error says so
    }
}

} // namespace

ConfigLookupError::ConfigLookupError(std::string_view tableKey, std::int32_t id)
    : std::out_of_range(TableFileName(tableKey) + ": no row with ID " + std::to_string(id)),
      tableKey_(tableKey), id_(id) {}

namespace detail {

void ForEachRow(const ConfigDocument& doc, std::string_view tableKey,
                const std::function<void(const ConfigDocument& row, std::size_t index)>& build) {
    const auto buildRow = [&](const ConfigDocument& row, std::size_t index, const std::string& pointer) {
        try {
            const TableProblems problems(TableFileName(tableKey));
            eng::JsonReader<ConfigDocument>(row, problems).Object();
            build(row, index);
        } catch (const ConfigFormatError& error) {
            throw error.AtRow(index, ReadableID(row), pointer);
        }
    };
    const auto fail = [&](const std::string& problem) {
        throw ConfigFormatError(ConfigPlace{TableFileName(tableKey), {}, {}, "", ""}, problem);
    };
    // An empty object is most likely a table emptied by mistake; an empty array says so on purpose.
    if (!doc.is_array() && !(doc.is_object() && !doc.empty()))
        fail("expected an array of rows (or an object of rows), got " +
             (doc.is_object() ? std::string("an empty object") : eng::JsonKind(doc)));
    // Tested before the first row is built: 100000 rows pass, 100001 fail.
    if (doc.size() > kMaxRows)
        fail("the table has " + std::to_string(doc.size()) + " rows; at most " + std::to_string(kMaxRows) + " are read");
    if (doc.is_array()) {
        for (std::size_t i = 0; i < doc.size(); ++i) buildRow(doc[i], i, eng::JsonPointer("", i));
    } else {
        std::size_t i = 0;
        for (const auto& [key, row] : doc.items()) buildRow(row, i++, eng::JsonPointer("", key));
    }
}

// The pointer is relative to the later row; buildRow adds that row's index and pointer, while the
// earlier row is named in the text.
void ThrowDuplicateID(std::string_view tableKey, std::size_t firstRow) {
    throw ConfigFormatError(ConfigPlace{TableFileName(tableKey), std::nullopt, std::nullopt, "ID", "/ID"},
                            "duplicate ID, already used by row " + std::to_string(firstRow));
}

} // namespace detail
} // namespace cfg
