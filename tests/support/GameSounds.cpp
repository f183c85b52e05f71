/*
 * Parses the managers template and walks its node tree from the root, collecting the names behind
 * the "audio:" prefix in ZPreloadRes lists.
 */
#include "support/GameSounds.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <stdexcept>

namespace dktest {

std::vector<std::string> GameSoundNames() {
    const std::string path = std::string(DK_SOURCE_ASSET_DIR) + "/Prefab/Managers.json";
    std::ifstream in(path);
    const nlohmann::json doc = nlohmann::json::parse(in);
    constexpr std::string_view kPrefix = "audio:";
    std::vector<std::string> names;
    // A lambda cannot call itself by name, so it receives itself as an argument. Missing
    // components or children read as empty arrays, which ends the recursion at the leaves.
    const auto visit = [&](const auto& self, const nlohmann::json& node) -> void {
        for (const auto& component : node.value("components", nlohmann::json::array()))
            if (component.value("type", "") == "ZPreloadRes")
                for (const auto& entry : component.at("ResList"))
                    if (entry.get<std::string>().starts_with(kPrefix))
                        names.push_back(entry.get<std::string>().substr(kPrefix.size()));
        for (const auto& child : node.value("children", nlohmann::json::array())) self(self, child);
    };
    visit(visit, doc.at("root"));
    // An empty result is an error, as a test looping over the names would otherwise pass without
    // checking anything.
    if (names.empty()) throw std::runtime_error(path + ": no \"audio:\" entries in the ZPreloadRes list");
    return names;
}

} // namespace dktest
