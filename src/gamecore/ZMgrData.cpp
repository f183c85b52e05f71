#include "gamecore/ZMgrData.h"

#include "gamecore/GameFolder.h"

#include <limits>
#include <map>
#include <optional>
#include <stdexcept>

#include "config/CheckAssetNames.h"
#include "config/CheckTables.h"
#include "gamecore/SaveStore.h"
#include "gamecore/ZMgrRes.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/io/Assets.h"
#include "engine/scene/SceneManager.h"
#include "engine/serial/SceneLoader.h"

const Int2 ZMgrData::Vec2IntMin{std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::min()};

namespace {

using Texts = std::map<std::string, std::optional<std::string>, std::less<>>;

eng::Task<void> ReadTable(Texts& texts, std::string key) {
    auto text = co_await ZMgrRes::LoadStreamingAssetsText("Configs/" + key + ".json");
    texts[key] = std::move(text);
}

// Warnings are logged; the first error stops the load, naming file, row and field.
void RefuseBrokenTables(const cfg::TableProblems& problems) {
    for (const cfg::TableProblem& p : problems)
        if (p.Severity == cfg::TableProblem::Level::Warning) eng::Log::Warning(p.ToString());
    for (const cfg::TableProblem& p : problems)
        if (p.Severity == cfg::TableProblem::Level::Error) throw std::runtime_error(p.ToString());
}

} // namespace

void ZMgrData::AwakeForGame() {
    eng::Engine::Current().Scenes().KeepAcrossLoads(GetNode());
    // The script interpreter the records reserve a slot for has no user: none is created.
    ResetData();
    if (const auto& save = SaveStore::Instance().File()) eng::Log::Debug("存档位置为" + save->parent_path().string());
    else eng::Log::Debug("存档位置为" + eng::AssetLocator::PersistentDataPath(dk::kGameFolder).string() + "（本次运行不存档）");
    StartTask(LoadConfig());
}

void ZMgrData::ResetData() {
    Persist = std::make_shared<ZDataPersist>();
    Temp = std::make_shared<ZDataTemp>();
    continued_ = false;
}

void ZMgrData::ContinueRun(std::shared_ptr<ZDataPersist> saved) {
    Persist = std::move(saved);
    Temp = std::make_shared<ZDataTemp>();
    continued_ = true;
}

void ZMgrData::ArriveInKitchen() {
    if (!continued_ && Persist->Day < std::numeric_limits<std::int32_t>::max()) ++Persist->Day;
    continued_ = false;
    SaveRun();
}

bool ZMgrData::SaveRun() { return SaveStore::Instance().Write(*Persist); }

eng::Task<void> ZMgrData::LoadConfig() {
    Texts texts;
    std::vector<eng::Task<void>> reads;
    for (std::string_view key : cfg::Tables::TableKeys) reads.push_back(ReadTable(texts, std::string(key)));
    co_await eng::WhenAll(std::move(reads));
    try {
        auto tables = std::make_shared<const cfg::Tables>([&texts](std::string_view key) {
            const std::string file = "Configs/" + std::string(key) + ".json";
            auto it = texts.find(key);
            if (it == texts.end() || !it->second)
                throw eng::AssetError(file, "", "could not be read from the streaming-assets folder");
            return eng::ParseOrderedJsonText(*it->second, file);
        });
        // Content is checked when it loads, not when a battle first uses it: a skill row
        // naming a missing projectile, an effect the battle cannot parse, an ID no row has.
        cfg::TableProblems problems = cfg::CheckProjectiles(
            *tables, [](const std::string& path) { return eng::Assets().Exists(path + ".json"); });
        // A guest table shorter than the kitchen's cards only hides cards, so start-up
        // leaves the card count to --check-assets.
        const cfg::TableProblems crossed = cfg::CheckTables(*tables, 0);
        problems.insert(problems.end(), crossed.begin(), crossed.end());
        RefuseBrokenTables(problems);
        Config = std::move(tables);
    } catch (const std::exception& e) {
        ConfigError = e.what();
        eng::Log::Error(std::string("configuration tables not loaded: ") + e.what());
        co_return;
    }
    eng::Log::Debug("配置表读取完毕，准备正式进入游戏");
}
