/*
 * Turns a place in a table file into readable text for an error, and moves an error found inside a
 * row to that row's position in the file.
 */
#include "config/ConfigFormatError.h"

namespace cfg {
namespace {

std::string DescribePlace(const ConfigPlace& place) {
    std::string where;
    if (place.Row) {
        where = "row " + std::to_string(*place.Row);
        if (place.RowID) where += " (ID " + std::to_string(*place.RowID) + ")";
    } else if (place.RowID) {
        where = "ID " + std::to_string(*place.RowID);
    }
    if (!place.Field.empty()) {
        if (!where.empty()) where += ": ";
        where += "field \"" + place.Field + "\"";
    }
    return where;
}

} // namespace

// The base is initialized before place_, so it reads the place before the move empties it.
ConfigFormatError::ConfigFormatError(ConfigPlace place, std::string problem)
    : eng::AssetError(place.File, DescribePlace(place), std::move(problem)), place_(std::move(place)) {}

ConfigFormatError ConfigFormatError::AtRow(std::size_t row, std::optional<std::int32_t> rowID,
                                           const std::string& rowPointer) const {
    ConfigPlace placed = place_;
    placed.Row = row;
    placed.RowID = rowID;
    // The old pointer starts at the row, so the row's own goes in front: "/3" and "/Satiety" give
    // "/3/Satiety".
    placed.Pointer = rowPointer + place_.Pointer;
    return ConfigFormatError(std::move(placed), Problem());
}

std::string TableFileName(std::string_view tableKey) {
    return "Configs/" + std::string(tableKey) + ".json";
}

} // namespace cfg
