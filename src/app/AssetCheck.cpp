#include "app/AssetCheck.h"

#include <filesystem>
#include <optional>
#include <set>
#include <iostream>

#include "battle/ZUnitCreature.h"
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
#include "engine/world/TileMap.h"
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

cfg::KnownAssets FindKnownAssets(const std::vector<std::string>& templateFiles) {
    cfg::KnownAssets known;
    for (auto& sprite : eng::Engine::Current().Gfx().Atlases().Get("SpriteAtlas").Sprites())
        known.Sprites.insert(sprite->Name());
    for (auto& file : templateFiles) known.Templates.insert(file.substr(0, file.size() - 5));
    return known;
}

// Every component of a built tree runs the checks its Awake would: a value the
// start-up refuses is an error here too, blamed on the file of its node.
void CheckComponents(const eng::Node& root, cfg::TableProblems& problems) {
    std::vector<const eng::Node*> nodes{&root};
    while (!nodes.empty()) {
        const eng::Node* node = nodes.back();
        nodes.pop_back();
        for (auto& c : node->Components()) {
            try {
                c->CheckLoaded();
            } catch (const std::exception& e) {
                // The node's file is to blame, even for a file it names (a missing controller).
                problems.push_back({cfg::TableProblem::Level::Error, node->SourceFile(), "", "", e.what()});
            }
        }
        for (auto& child : node->Children()) nodes.push_back(child.get());
    }
}

// A spawn point on a cell without a Walkable tile is an error: nobody could
// stand there. A tile of another layer on a walkable cell (an obstacle where
// creatures walk) is a warning.
void CheckLevelCells(const std::string& file, const eng::Node& level, const std::vector<eng::SpawnPoint*>& points,
                     cfg::TableProblems& problems) {
    const eng::Node* walkableNode = level.Find("Walkable");
    const eng::TileMap* walkable = walkableNode ? walkableNode->GetComponent<eng::TileMap>() : nullptr;
    if (!walkable) return; // the loader refuses such a level already
    for (std::size_t i = 0; i < points.size(); ++i) {
        const eng::GridCell cell = walkable->WorldToCell(points[i]->GetNode().Position());
        if (!walkable->HasTile(cell))
            problems.push_back({cfg::TableProblem::Level::Error, file, "object " + std::to_string(i), "",
                                "the spawn point stands on cell (" + std::to_string(cell.x) + ", " +
                                    std::to_string(cell.y) + "), which has no Walkable tile"});
    }
    std::vector<eng::TileMap*> layers;
    level.GetComponentsInChildren(layers, true);
    for (const eng::TileMap* layer : layers) {
        if (layer == walkable) continue;
        int overlaps = 0;
        std::string first;
        for (int y = 0; y < layer->Height(); ++y)
            for (int x = 0; x < layer->Width(); ++x) {
                const eng::Vec3 corner = layer->CellToWorld({x, y});
                const eng::Vec2 size = layer->CellSize();
                const eng::GridCell cell = walkable->WorldToCell({corner.x + size.x / 2, corner.y + size.y / 2, corner.z});
                if (!layer->HasTile({x, y}) || !walkable->HasTile(cell)) continue;
                if (overlaps++ == 0) first = "(" + std::to_string(cell.x) + ", " + std::to_string(cell.y) + ")";
            }
        if (overlaps > 0)
            problems.push_back({cfg::TableProblem::Level::Warning, file, "layer \"" + layer->GetNode().Name() + "\"", "",
                                std::to_string(overlaps) + " tile(s) on walkable cells, the first at " + first +
                                    "; creatures walk over them"});
    }
}

// Every level's spawn points, in child order; a level that does not load is a problem itself.
std::vector<cfg::SpawnPoint> FindSpawns(const eng::AssetLocator& assets, cfg::TableProblems& problems) {
    std::vector<cfg::SpawnPoint> spawns;
    for (auto& file : assets.List("Levels", ".tmj")) {
        const std::string name = std::filesystem::path(file).stem().string();
        try {
            auto scene = eng::Engine::Current().Loader().BuildScene(name);
            for (auto& root : scene->Roots()) {
                std::vector<eng::SpawnPoint*> points;
                root->GetComponentsInChildren(points, true);
                for (std::size_t i = 0; i < points.size(); ++i) spawns.push_back({file, i, points[i]->SpawnID});
                CheckLevelCells(file, *root, points, problems);
                CheckComponents(*root, problems);
            }
        } catch (const std::exception& e) {
            problems.push_back(BuildProblem(file, e));
        }
    }
    return spawns;
}

// The templates some scene or template includes: they are built, and checked, inside it.
// Read through the loader's cache, so the builds that follow parse no file again.
std::set<std::string> IncludedTemplates(const eng::AssetLocator& assets, const std::vector<std::string>& templateFiles) {
    std::set<std::string> included;
    auto& loader = eng::Engine::Current().Loader();
    auto scan = [&](const std::string& file) {
        try {
            std::vector<const nlohmann::json*> todo;
            todo.push_back(&loader.Json(file));
            while (!todo.empty()) {
                const nlohmann::json& j = *todo.back();
                todo.pop_back();
                if (j.is_object()) {
                    if (auto t = j.find("template"); t != j.end() && t->is_string()) included.insert(t->get<std::string>());
                    for (auto& [key, value] : j.items()) todo.push_back(&value);
                } else if (j.is_array()) {
                    for (auto& value : j) todo.push_back(&value);
                }
            }
        } catch (const std::exception&) {
            // Its build reports it.
        }
    };
    for (auto& file : assets.List("Scenes", ".json")) scan(file);
    for (auto& file : templateFiles) scan(file);
    return included;
}

// Every scene and template must build and pass its components' checks. A
// template that another file includes is built within it, once: building each
// of a long chain on its own would cost its length squared.
void CheckFilesBuild(const eng::AssetLocator& assets, const std::vector<std::string>& templateFiles, cfg::TableProblems& problems) {
    auto& loader = eng::Engine::Current().Loader();
    auto report = [&](const std::string& file, auto&& build) {
        try {
            build();
        } catch (const std::exception& e) {
            problems.push_back(BuildProblem(file, e));
        }
    };
    for (auto& file : assets.List("Scenes", ".json"))
        report(file, [&] {
            auto scene = loader.BuildScene(std::filesystem::path(file).stem().string());
            for (auto& root : scene->Roots()) CheckComponents(*root, problems);
        });
    const std::set<std::string> included = IncludedTemplates(assets, templateFiles);
    for (auto& file : templateFiles) {
        const std::string path = file.substr(0, file.size() - 5);
        if (included.contains(path)) continue;
        report(file, [&] { CheckComponents(*loader.BuildTemplate(path), problems); });
    }
    for (auto& file : assets.List("Animators", ".json"))
        report(file, [&] { eng::LoadAnimatorController(file.substr(0, file.size() - 5)); });
    for (auto& file : assets.List("Audio", ".json"))
        report(file, [&] { eng::synth::ParseSoundSource(eng::ParseJsonText(eng::ReadTextFile(*assets.Find(file)), file), file); });
}

// The templates the hero and enemy tables name must be creatures the battle can place.
void CheckCreatureTemplates(const cfg::Tables& tables, cfg::TableProblems& problems) {
    auto& loader = eng::Engine::Current().Loader();
    auto check = [&](const std::string& path) {
        if (!loader.TemplateExists(path)) return; // the name check reports it
        try {
            const auto root = loader.BuildTemplate(path);
            if (!root->GetComponent<ZUnitCreature>())
                problems.push_back({cfg::TableProblem::Level::Error, path + ".json", "/root", "",
                                    "a creature template needs a ZUnitCreature on its root"});
        } catch (const std::exception&) {
            // The build check reports it.
        }
    };
    for (const auto& [id, row] : tables.TbHero().DataMap()) check("Prefab/Hero/" + row->Prefab);
    for (const auto& [id, row] : tables.TbEnemy().DataMap()) check("Prefab/Enemy/" + row->Prefab);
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
        // Listed once: a folder of thousands of templates takes a while to walk.
        const std::vector<std::string> templateFiles = assets.List("Prefab", ".json");
        const auto named = cfg::CheckAssetNames(tables, FindKnownAssets(templateFiles));
        problems.insert(problems.end(), named.begin(), named.end());
        CheckFilesBuild(assets, templateFiles, problems);
        CheckCreatureTemplates(tables, problems);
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
