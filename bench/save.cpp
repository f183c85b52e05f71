// The run's save: the text of a run a dozen days in, reading it back against
// the shipped tables (the title's 继续), and the whole durable write the game
// does on each arrival in the kitchen and on quitting by day (text, temporary
// file, fsync, rename over the old save) through SaveStore and
// eng::ReplaceFileDurably. The save's size is reported as `bytes`.
//
// The write goes to a folder under the system's temporary folder, or under
// DK_BENCH_SAVE_DIR when set, so the figure can be taken on the disk that
// holds the player's data folder.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "GameOptions.h"
#include "battle/BattleSetUp.h"
#include "config/Tables.h"
#include "engine/Engine.h"
#include "engine/io/Assets.h"
#include "engine/serial/SceneLoader.h"
#include "gamecore/SaveFile.h"
#include "gamecore/SaveStore.h"

namespace {

namespace fs = std::filesystem;

cfg::Tables ShippedTables() {
    return cfg::Tables([](std::string_view key) {
        const std::string file = "StreamingAssets/Configs/" + std::string(key) + ".json";
        return eng::ParseOrderedJsonText(eng::ReadTextFile(*eng::Assets().Find(file)), file);
    });
}

// A run twelve days in, built from the shipped tables: the party and the
// world map of a new adventure, two to twelve of every ingredient and
// consumable, the dish list with a few cooked, a half-filled board.
ZDataPersist PlayedRun(const cfg::Tables& config) {
    ZDataPersist run;
    NewAdventure(run, config);
    run.Day = 12;
    run.Money = 18450;
    run.BossesDefeated = 3;
    run.Satiety = 60;
    run.GuestID = 200003;
    run.HeroWorldCell = {4, 2};
    run.HeroWorldCellOld = {4, 1};
    std::int32_t n = 0;
    for (const auto& item : config.TbItems().DataList()) {
        if (item->IsDish) {
            run.DishList.push_back({item->ID, n % 3 == 0 ? 1 : 0}); // the kitchen lists every dish
        } else {
            run.ItemsInBag.push_back({item->ID, 2 + (n * 7) % 11});
            if (run.ItemsOnCutboard.size() < 4) run.ItemsOnCutboard.push_back(item->ID);
        }
        ++n;
    }
    run.ItemsOnCutboard.resize(8, 0);
    return run;
}

struct Fixture {
    eng::Engine engine{GameOptions()};
    cfg::Tables config = ShippedTables();
    ZDataPersist run = PlayedRun(config);
};

void BM_SaveText(benchmark::State& state) {
    Fixture f;
    std::size_t size = 0;
    for (auto _ : state) {
        const std::string text = SaveText(f.run, "2026-12-25T14:00:00Z");
        size = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.counters["bytes"] = static_cast<double>(size);
}
BENCHMARK(BM_SaveText)->Unit(benchmark::kMicrosecond);

void BM_SaveRead(benchmark::State& state) {
    Fixture f;
    const std::string text = SaveText(f.run, "2026-12-25T14:00:00Z");
    for (auto _ : state) benchmark::DoNotOptimize(PersistFromSave(text, f.config));
    state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_SaveRead)->Unit(benchmark::kMicrosecond);

void BM_SaveWriteDurably(benchmark::State& state) {
    Fixture f;
    const char* where = std::getenv("DK_BENCH_SAVE_DIR");
    const fs::path dir = (where ? fs::path(where) : fs::temp_directory_path()) / "dk-bench-save";
    fs::remove_all(dir);
    SaveStore store;
    store.Open(dir);
    for (auto _ : state)
        if (!store.Write(f.run)) {
            state.SkipWithError(("the save could not be written to " + dir.string()).c_str());
            break;
        }
    if (store.Exists()) state.counters["bytes"] = static_cast<double>(fs::file_size(*store.File()));
    fs::remove_all(dir);
}
BENCHMARK(BM_SaveWriteDurably)->Unit(benchmark::kMicrosecond);

} // namespace
