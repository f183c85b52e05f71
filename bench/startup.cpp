// Start-up to the first frame of the title against a bare SDL program that
// opens the same size and draws one frame, each process timed from its
// start to its exit, side by side in one run. With a display (DISPLAY set,
// e.g. under bench/xvfb-frames.sh) both open windows; without one both draw
// headless and write the frame as a PNG, the bare program the game's own
// frame (read from an uncompressed file an untimed game run left), so both
// deflate the same pixels.
//
// Counters: vs_bare (the game over the bare program), bare_ms, peak_RSS_MB
// and bare_peak_RSS_MB, windowed (1 with a display). The argument 1 runs the
// game with a picture cache that an untimed run filled first (the start-up
// of a player's second run), 0 without one (windowed: an empty one each run).
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <SDL_image.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "GameOptions.h"
#include "SceneLoad.h"
#include "app/ToolComponents.h"
#include "config/CheckAssetNames.h"
#include "config/CheckTables.h"
#include "config/Tables.h"
#include "engine/Engine.h"
#include "engine/io/Assets.h"
#include "engine/render/Graphics.h"
#include "engine/render/HeadlessTarget.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "engine/render/SvgRaster.h"
#include "engine/scene/SceneManager.h"
#include "engine/serial/SceneLoader.h"

namespace {

struct Run {
    double seconds = 0;
    long peakKb = 0;
    bool ok = false;
};

Run Spawn(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    return {std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), usage.ru_maxrss,
            WIFEXITED(status) && WEXITSTATUS(status) == 0};
}

void BM_TitleStartUpVsBare(benchmark::State& state) {
    const bool windowed = std::getenv("DISPLAY") != nullptr;
    const bool warm = state.range(0) == 1;
    const auto dir = std::filesystem::temp_directory_path();
    const std::string pictures = (dir / "dk-bench-pictures").string();
    const std::string barePixels = (dir / "dk-bench-bare-pixels.bmp").string();
    const std::string script = (dir / "dk-bench-first-frame.txt").string();
    const std::string gameShot = (dir / "dk-bench-title.png").string(), bareShot = (dir / "dk-bench-bare.png").string();
    std::ofstream(script) << "frames 1\n";
    std::vector<std::string> game{DK_BINARY_PATH, "--scene", "Title", "--mute", "--size", "1280x720"};
    std::vector<std::string> bare{DK_BARE_PATH, "1280", "720"};
    if (windowed) {
        game.insert(game.end(), {"--script", script});
    } else {
        game.insert(game.end(), {"--headless", "--screenshot", gameShot});
        bare.push_back(bareShot);
    }
    // Without a cache folder a window run would use the player's.
    std::filesystem::remove_all(pictures);
    if (warm || windowed) game.insert(game.end(), {"--picture-cache", pictures});
    if (!windowed) {
        if (!Spawn(game).ok) state.SkipWithError("the game failed");
        SDL_Surface* frame = IMG_Load(gameShot.c_str());
        if (!frame || SDL_SaveBMP(frame, barePixels.c_str()) != 0) state.SkipWithError("no frame for the bare program");
        if (frame) SDL_FreeSurface(frame);
        bare.push_back(barePixels);
    }
    if (warm && !Spawn(game).ok) state.SkipWithError("the game failed");
    double gameSeconds = 0, bareSeconds = 0;
    long peakKb = 0, barePeakKb = 0;
    for (auto _ : state) {
        if (!warm) std::filesystem::remove_all(pictures); // a window run's first start
        const Run g = Spawn(game), b = Spawn(bare);
        if (!g.ok || !b.ok) {
            state.SkipWithError(g.ok ? "the bare program failed" : "the game failed");
            break;
        }
        gameSeconds += g.seconds;
        bareSeconds += b.seconds;
        peakKb = std::max(peakKb, g.peakKb);
        barePeakKb = std::max(barePeakKb, b.peakKb);
        state.SetIterationTime(g.seconds);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["vs_bare"] = bareSeconds > 0 ? gameSeconds / bareSeconds : 0;
    state.counters["bare_ms"] = n > 0 ? bareSeconds / n * 1e3 : 0;
    state.counters["peak_RSS_MB"] = static_cast<double>(peakKb) / 1024.0;
    state.counters["bare_peak_RSS_MB"] = static_cast<double>(barePeakKb) / 1024.0;
    state.counters["windowed"] = windowed ? 1 : 0;
    for (const auto& f : {script, gameShot, bareShot, barePixels}) std::filesystem::remove(f);
    std::filesystem::remove_all(pictures);
}
BENCHMARK(BM_TitleStartUpVsBare)->Arg(0)->Arg(1)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

// Where the start-up goes, in one process: the engine (fonts, atlases, the
// tables' first read), the title scene's load until it settles, the first
// frame (every picture rasterised) and writing it as a PNG.
void BM_TitleStartUpPhases(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    auto ms = [](Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double, std::milli>(b - a).count(); };
    double engineMs = 0, loadMs = 0, frameMs = 0, pngMs = 0;
    const auto shot = std::filesystem::temp_directory_path() / "dk-bench-phases.png";
    for (auto _ : state) {
        const auto t0 = Clock::now();
        eng::Engine engine(GameOptions());
        dk::RegisterProgramComponents(engine);
        engine.Gfx().SetScreen({1280, 720});
        const auto t1 = Clock::now();
        LoadSceneNow(engine, "Title");
        engine.RunFrames(2);
        const auto t2 = Clock::now();
        eng::HeadlessTarget target({1280, 720});
        eng::Renderer renderer(target.Renderer());
        renderer.DrawFrame(engine.Gfx());
        const auto t3 = Clock::now();
        eng::SaveScreenshot(target.Renderer(), shot);
        const auto t4 = Clock::now();
        engineMs += ms(t0, t1);
        loadMs += ms(t1, t2);
        frameMs += ms(t2, t3);
        pngMs += ms(t3, t4);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["engine_ms"] = engineMs / n;
    state.counters["load_ms"] = loadMs / n;
    state.counters["first_frame_ms"] = frameMs / n;
    state.counters["png_ms"] = pngMs / n;
    std::filesystem::remove(shot);
}
BENCHMARK(BM_TitleStartUpPhases)->Iterations(5)->Unit(benchmark::kMillisecond);

// The title's three full-screen pictures rasterised at 1280 x 720, each in
// the given number of bands (the first argument picks the picture).
void BM_TitlePictureInBands(benchmark::State& state) {
    const char* files[] = {"Sprites/loadingNightSky.svg", "Sprites/loadingStarWheel.svg",
                           "Sprites/loadingNightForward.svg"};
    eng::Engine engine(GameOptions());
    const std::string text = eng::ReadTextFile(*eng::Assets().Find(files[state.range(0)]));
    for (auto _ : state) {
        SDL_Surface* surface = eng::RasterizeSvg(text, 1280, 720, eng::SvgPixels::Argb, static_cast<int>(state.range(1)));
        if (!surface) {
            state.SkipWithError("the picture cannot be rasterised");
            break;
        }
        SDL_FreeSurface(surface);
    }
    state.SetLabel(files[state.range(0)]);
}
BENCHMARK(BM_TitlePictureInBands)->ArgsProduct({{0, 1, 2}, {1, 2, 4, 8}})->Unit(benchmark::kMillisecond);

// What checking the content at every load adds to the start-up: the
// cross-table checks and the projectile check on the shipped tables.
void BM_ContentChecksAtLoad(benchmark::State& state) {
    eng::Engine engine(GameOptions());
    const cfg::Tables tables([](std::string_view key) {
        const std::string file = "StreamingAssets/Configs/" + std::string(key) + ".json";
        return eng::ParseOrderedJsonText(eng::ReadTextFile(*eng::Assets().Find(file)), file);
    });
    for (auto _ : state) {
        benchmark::DoNotOptimize(cfg::CheckTables(tables, 0));
        benchmark::DoNotOptimize(
            cfg::CheckProjectiles(tables, [](const std::string& path) { return eng::Assets().Exists(path + ".json"); }));
    }
}
BENCHMARK(BM_ContentChecksAtLoad)->Unit(benchmark::kMicrosecond);

} // namespace
