// Engine core costs: task resumes, scene file loads, an empty frame.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "GameOptions.h"
#include "engine/Engine.h"
#include "engine/scene/SceneManager.h"
#include "engine/serial/SceneLoader.h"
#include "engine/task/Scheduler.h"

namespace {

eng::Task<void> WaitOneFrame(int& resumed) {
    co_await eng::NextFrame();
    ++resumed;
}

// 10,000 tasks waiting for the next frame, all resumed by one frame.
void BM_ResumeTenThousandTasks(benchmark::State& state) {
    eng::Engine engine(GameOptions());
    std::vector<eng::Task<void>> tasks;
    tasks.reserve(10000);
    int resumed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        tasks.clear();
        for (int i = 0; i < 10000; ++i) tasks.push_back(WaitOneFrame(resumed));
        state.ResumeTiming();
        engine.Step();
    }
    benchmark::DoNotOptimize(resumed);
}
BENCHMARK(BM_ResumeTenThousandTasks)->Unit(benchmark::kMicrosecond);

std::filesystem::path WriteBigScene(int nodes) {
    const auto dir = std::filesystem::temp_directory_path() / "dk-bench-scene";
    std::filesystem::create_directories(dir / "Scenes");
    std::ofstream out(dir / "Scenes" / "Big.json");
    out << "{ \"nodes\": [";
    // 50 roots of 99 children each (+ the roots) is about the requested count.
    const int roots = 50, perRoot = nodes / roots - 1;
    for (int r = 0; r < roots; ++r) {
        out << (r ? "," : "") << "{\"name\":\"Root" << r << "\",\"position\":[1,2],\"children\":[";
        for (int c = 0; c < perRoot; ++c)
            out << (c ? "," : "") << "{\"name\":\"N" << c << "\",\"position\":[" << c << ",0,0],\"scale\":[1,1]}";
        out << "]}";
    }
    out << "]}";
    return dir;
}

// Building a scene of 5,000 nodes from its (already parsed and cached) file.
void BM_LoadSceneOf5000Nodes(benchmark::State& state) {
    const auto dir = WriteBigScene(5000);
    eng::EngineOptions options = GameOptions();
    options.assetOverlays = {dir};
    eng::Engine engine(options);
    engine.Loader().Json("Scenes/Big.json"); // parse once; the benchmark measures the build
    for (auto _ : state) {
        auto scene = engine.Loader().BuildScene("Big");
        benchmark::DoNotOptimize(scene.get());
    }
}
BENCHMARK(BM_LoadSceneOf5000Nodes)->Unit(benchmark::kMillisecond);

// Parse plus build, as the first load of a scene costs.
void BM_ParseAndLoadSceneOf5000Nodes(benchmark::State& state) {
    const auto dir = WriteBigScene(5000);
    for (auto _ : state) {
        eng::EngineOptions options = GameOptions();
        options.assetOverlays = {dir};
        eng::Engine engine(options);
        auto scene = engine.Loader().BuildScene("Big");
        benchmark::DoNotOptimize(scene.get());
    }
}
BENCHMARK(BM_ParseAndLoadSceneOf5000Nodes)->Unit(benchmark::kMillisecond);

void BM_EmptyHeadlessFrame(benchmark::State& state) {
    eng::Engine engine(GameOptions());
    for (auto _ : state) engine.Step();
}
BENCHMARK(BM_EmptyHeadlessFrame)->Unit(benchmark::kMicrosecond);

} // namespace
