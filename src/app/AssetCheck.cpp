#include "app/AssetCheck.h"

#include <iostream>

#include "config/CheckAssetNames.h"
#include "config/CheckTables.h"
#include "config/Tables.h"
#include "engine/io/Assets.h"
#include "engine/serial/SceneLoader.h"

namespace dk {
namespace {

cfg::KnownAssets FindKnownAssets(const eng::AssetLocator& assets) {
    cfg::KnownAssets known;
    if (auto atlas = assets.Find("Sprites/SpriteAtlas.json")) {
        const auto doc = eng::ParseJsonText(eng::ReadTextFile(*atlas), "Sprites/SpriteAtlas.json");
        for (auto& s : doc.value("sprites", nlohmann::json::array()))
            if (s.contains("name") && s["name"].is_string()) known.Sprites.insert(s["name"].get<std::string>());
    }
    for (auto& file : assets.List("Prefab", ".json")) known.Templates.insert(file.substr(0, file.size() - 5));
    return known;
}

} // namespace

int CheckAssets() {
    const eng::AssetLocator& assets = eng::Assets();
    cfg::TableProblems problems;
    try {
        const cfg::Tables tables([&](std::string_view key) {
            const std::string file = "StreamingAssets/Configs/" + std::string(key) + ".json";
            auto path = assets.Find(file);
            if (!path) throw eng::AssetError("Configs/" + std::string(key) + ".json", "", "file not found");
            return eng::ParseOrderedJsonText(eng::ReadTextFile(*path), "Configs/" + std::string(key) + ".json");
        });
        problems = cfg::CheckTables(tables);
        const auto named = cfg::CheckAssetNames(tables, FindKnownAssets(assets));
        problems.insert(problems.end(), named.begin(), named.end());
    } catch (const std::exception& e) {
        std::cout << "error: " << e.what() << "\n1 problem, the tables cannot be built\n";
        return 3;
    }
    int errors = 0;
    for (auto& p : problems) {
        std::cout << p.ToString() << '\n';
        errors += p.Severity == cfg::TableProblem::Level::Error;
    }
    std::cout << problems.size() << " problem(s), " << errors << " error(s)\n";
    return errors ? 3 : 0;
}

} // namespace dk
