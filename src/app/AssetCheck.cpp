#include "app/AssetCheck.h"

#include <filesystem>
#include <optional>
#include <iostream>

#include "config/CheckAssetNames.h"
#include "config/CheckLevelSpawns.h"
#include "config/CheckTables.h"
#include "config/Tables.h"
#include "engine/Engine.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/synth/Parser.h"
#include "engine/io/Assets.h"
#include "engine/render/Graphics.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/world/SpawnPoint.h"
#include "engine/serial/SceneLoader.h"

namespace dk {
namespace {

// An asset error names its own file (the template a scene includes, the
// tileset of a level), so that file is the one blamed, and named once.
cfg::TableProblem BuildProblem(const std::string& file, const std::exception& e) {
    if (const auto* asset = dynamic_cast<const eng::AssetError*>(&e))
        return {cfg::TableProblem::Level::Error, asset->File(), asset->Where(), "", asset->Problem()};
    return {cfg::TableProblem::Level::Error, file, "", "", e.what()};
}

cfg::KnownAssets FindKnownAssets(const eng::AssetLocator& assets) {
    cfg::KnownAssets known;
    for (auto& sprite : eng::Engine::Current().Gfx().Atlases().Get("SpriteAtlas").Sprites())
        known.Sprites.insert(sprite->Name());
    for (auto& file : assets.List("Prefab", ".json")) known.Templates.insert(file.substr(0, file.size() - 5));
    return known;
}

// Every level's spawn points, in child order; a level that does not load is a problem itself.
std::vector<cfg::SpawnPoint> FindSpawns(const eng::AssetLocator& assets, cfg::TableProblems& problems) {
    std::vector<cfg::SpawnPoint> spawns;
    for (auto& file : assets.List("Levels", ".tmj")) {
        const std::string name = std::filesystem::path(file).stem().string();
        try {
            auto scene = eng::Engine::Current().Loader().BuildScene(name);
            std::vector<eng::SpawnPoint*> points;
            for (auto& root : scene->Roots()) root->GetComponentsInChildren(points, true);
            for (std::size_t i = 0; i < points.size(); ++i) spawns.push_back({file, i, points[i]->SpawnID});
        } catch (const std::exception& e) {
            problems.push_back(BuildProblem(file, e));
        }
    }
    return spawns;
}

// Every scene and template must build: a broken file is reported with its place.
void CheckFilesBuild(const eng::AssetLocator& assets, cfg::TableProblems& problems) {
    auto& loader = eng::Engine::Current().Loader();
    auto report = [&](const std::string& file, auto&& build) {
        try {
            build();
        } catch (const std::exception& e) {
            problems.push_back(BuildProblem(file, e));
        }
    };
    for (auto& file : assets.List("Scenes", ".json"))
        report(file, [&] { loader.BuildScene(std::filesystem::path(file).stem().string()); });
    for (auto& file : assets.List("Prefab", ".json"))
        report(file, [&] { loader.BuildTemplate(file.substr(0, file.size() - 5)); });
    for (auto& file : assets.List("Animators", ".json"))
        report(file, [&] { eng::LoadAnimatorController(file.substr(0, file.size() - 5)); });
    for (auto& file : assets.List("Audio", ".json"))
        report(file, [&] { eng::synth::ParseSoundSource(eng::ParseJsonText(eng::ReadTextFile(*assets.Find(file)), file), file); });
}

// The kitchen shows one guest per card: every child of its guest list but the
// last, the marker. None when the template does not build (reported on its own).
std::optional<std::int32_t> KitchenGuestCards(cfg::TableProblems& problems) {
    const std::string file = "Prefab/UI/WinCook.json";
    try {
        auto window = eng::Engine::Current().Loader().BuildTemplate("Prefab/UI/WinCook");
        if (const eng::Node* list = window->Find("ObjList/ListGuest"); list && list->ChildCount() > 0)
            return static_cast<std::int32_t>(list->ChildCount() - 1);
        problems.push_back({cfg::TableProblem::Level::Error, file, "ObjList/ListGuest", "", "has no guest cards and marker"});
    } catch (const std::exception&) {
    }
    return std::nullopt;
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
        const std::optional<std::int32_t> cards = KitchenGuestCards(problems);
        const auto checked = cfg::CheckTables(tables, cards.value_or(0));
        problems.insert(problems.end(), checked.begin(), checked.end());
        const auto named = cfg::CheckAssetNames(tables, FindKnownAssets(assets));
        problems.insert(problems.end(), named.begin(), named.end());
        CheckFilesBuild(assets, problems);
        const auto spawns = FindSpawns(assets, problems);
        const auto spawnProblems = cfg::CheckSpawnIDs(tables, spawns);
        problems.insert(problems.end(), spawnProblems.begin(), spawnProblems.end());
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
