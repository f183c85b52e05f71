// Rendering costs on the headless software renderer at 1280x720: the level
// with eight characters against a bare clear-and-present, the frame without
// rasterising, and the start-up to the first frame.
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <vector>

#include "GameOptions.h"
#include "SceneLoad.h"
#include "engine/Engine.h"
#include "engine/render/FrameBuilder.h"
#include "engine/render/Graphics.h"
#include "engine/render/HeadlessTarget.h"
#include "engine/render/Renderer.h"
#include "engine/render/SoftwareTurn.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

namespace {

constexpr eng::ScreenSize kScreen{1280, 720};

// The loading overlay's wheel mid-spin: 1440 pixels square, its centre below
// the screen's bottom edge, turned a little further each frame. Argument 0:
// SDL's own turn of the whole picture; 1: the renderer's, which samples only
// what lands on screen.
void BM_TurnedWheel(benchmark::State& state) {
    eng::HeadlessTarget target(kScreen);
    SDL_Renderer* r = target.Renderer();
    constexpr int kSide = 1440;
    SDL_Texture* wheel = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, kSide, kSide);
    std::vector<Uint32> pixels(static_cast<std::size_t>(kSide) * kSide);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x)
            pixels[static_cast<std::size_t>(y) * kSide + x] = (x / 40 + y / 40) % 2 ? 0xFFF0C040u : 0x80304060u;
    SDL_UpdateTexture(wheel, nullptr, pixels.data(), kSide * 4);
    SDL_SetTextureBlendMode(wheel, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(wheel, SDL_ScaleModeLinear);
    eng::SoftwareTurn turn(r);
    const SDL_FRect dest{-80, 120, kSide, kSide};
    const SDL_FPoint pivot{kSide / 2.0f, kSide / 2.0f};
    float degrees = 10;
    for (auto _ : state) {
        SDL_RenderClear(r);
        if (state.range(0) == 0) SDL_RenderCopyExF(r, wheel, nullptr, &dest, degrees, &pivot, SDL_FLIP_NONE);
        else turn.Copy(wheel, {0, 0, kSide, kSide}, {dest.x, dest.y, dest.w, dest.h}, degrees, {pivot.x, pivot.y}, {0, 0, kScreen.width, kScreen.height});
        SDL_RenderFlush(r);
        degrees += 0.7f;
    }
    SDL_DestroyTexture(wheel);
}
BENCHMARK(BM_TurnedWheel)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The first level plus four heroes and four enemies standing on it.
void LoadBattle(eng::Engine& engine) {
    engine.Gfx().SetScreen(kScreen);
    LoadSceneNow(engine, "100001");
    // As in a battle: the spawn markers are hidden once the creatures stand on them.
    engine.Scenes().Find("100001")->Find("100001/Walkable/Points")->SetActive(false);
    auto& scene = engine.Scenes().Adopt(std::make_unique<eng::Scene>("Creatures"), eng::LoadMode::Additive);
    const char* sprites[] = {"heroKnight", "heroArcher", "heroMage", "heroCleric",
                             "enemySlime", "enemySlime", "enemyGoblin", "enemyWolf"};
    for (int i = 0; i < 8; ++i) {
        auto& node = scene.CreateRoot(sprites[i]);
        node.SetPosition({i < 4 ? 1.5f + static_cast<float>(i % 2) : 7.5f + static_cast<float>(i % 2),
                          1.3f + static_cast<float>(i % 4), 0});
        auto& sprite = node.AddComponent<eng::SpriteRenderer>();
        sprite.SetSprite(&engine.Gfx().Atlases().GetSprite("SpriteAtlas", sprites[i]));
        sprite.SetFlipX(i >= 4);
    }
}

void BM_LevelFrameWithEightCharacters(benchmark::State& state) {
    eng::Engine engine(GameOptions());
    LoadBattle(engine);
    eng::HeadlessTarget target(kScreen);
    eng::Renderer renderer(target.Renderer());
    for (int i = 0; i < 3; ++i) renderer.DrawFrame(engine.Gfx()); // textures made
    for (auto _ : state) {
        engine.Step();
        renderer.DrawFrame(engine.Gfx());
        SDL_RenderPresent(target.Renderer());
    }
    state.counters["items"] = static_cast<double>(renderer.LastFrame().Size());
}
BENCHMARK(BM_LevelFrameWithEightCharacters)->Unit(benchmark::kMicrosecond);

void BM_ClearAndPresentOnly(benchmark::State& state) {
    eng::HeadlessTarget target(kScreen);
    for (auto _ : state) {
        SDL_SetRenderDrawColor(target.Renderer(), 24, 20, 32, 255);
        SDL_RenderClear(target.Renderer());
        SDL_RenderPresent(target.Renderer());
    }
}
BENCHMARK(BM_ClearAndPresentOnly)->Unit(benchmark::kMicrosecond);

// What a headless frame costs when nothing asks for a picture: the game logic only.
void BM_LevelFrameNotRasterised(benchmark::State& state) {
    eng::Engine engine(GameOptions());
    LoadBattle(engine);
    for (auto _ : state) engine.Step();
}
BENCHMARK(BM_LevelFrameNotRasterised)->Unit(benchmark::kMicrosecond);

// Collecting the draw list alone (walk, sort, projection), without drawing it.
void BM_LevelDrawListOnly(benchmark::State& state) {
    eng::Engine engine(GameOptions());
    LoadBattle(engine);
    eng::FrameBuilder builder;
    eng::DrawList list;
    for (auto _ : state) {
        builder.Build(engine.Gfx(), kScreen, list);
        benchmark::DoNotOptimize(list.Items().data());
    }
}
BENCHMARK(BM_LevelDrawListOnly)->Unit(benchmark::kMicrosecond);

// In-process: engine, level load, renderer and the first drawn frame.
void BM_StartUpToFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        eng::Engine engine(GameOptions());
        LoadBattle(engine);
        eng::HeadlessTarget target(kScreen);
        eng::Renderer renderer(target.Renderer());
        renderer.DrawFrame(engine.Gfx());
        SDL_RenderPresent(target.Renderer());
    }
}
BENCHMARK(BM_StartUpToFirstFrame)->Unit(benchmark::kMillisecond);

// The whole program: process start to the PNG of the first frame, with its peak memory.
void BM_ProgramStartUpToFirstScreenshot(benchmark::State& state) {
    const auto shot = std::filesystem::temp_directory_path() / "dk-bench-first-frame.png";
    long peakKb = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const pid_t pid = fork();
        if (pid == 0) {
            execl(DK_BINARY_PATH, DK_BINARY_PATH, "--headless", "--scene", "100001", "--screenshot", shot.c_str(),
                  static_cast<char*>(nullptr));
            _exit(127);
        }
        int status = 0;
        rusage usage{};
        wait4(pid, &status, 0, &usage);
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) state.SkipWithError("the program failed");
        peakKb = std::max(peakKb, usage.ru_maxrss);
    }
    state.counters["peak_RSS_MB"] = static_cast<double>(peakKb) / 1024.0;
    std::filesystem::remove(shot);
}
BENCHMARK(BM_ProgramStartUpToFirstScreenshot)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

} // namespace
