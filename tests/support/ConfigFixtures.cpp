/*
 * Builds tables by handing their constructor a loader that returns one JSON document per key.
 * TablesFrom answers from a map, while ShippedTables reads and parses the file for each key
 * through ShippedTable.
 */
#include "support/ConfigFixtures.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace dktest {

cfg::Tables TablesFrom(const std::map<std::string, cfg::ConfigDocument, std::less<>>& docs) {
    return cfg::Tables([&](std::string_view key) {
        const auto found = docs.find(key);
        return found == docs.end() ? cfg::ConfigDocument::array() : found->second;
    });
}

cfg::ConfigDocument ShippedTable(std::string_view key) {
    const std::string path = std::string(DK_SOURCE_ASSET_DIR) + "/StreamingAssets/" + cfg::TableFileName(key);
    std::ifstream file(path);
    if (!file) throw std::runtime_error(path + ": cannot be opened");
    std::stringstream text;
    text << file.rdbuf();
    try {
        return cfg::ConfigDocument::parse(text.str());
    } catch (const cfg::ConfigDocument::parse_error& error) {
        // Rethrown with the path in front, since the parser sees only text and cannot name the
        // file.
        throw std::runtime_error(path + ": " + error.what());
    }
}

cfg::Tables ShippedTables() { return cfg::Tables(ShippedTable); }

} // namespace dktest
