// The Demo scene as a player's frame costs it: creatures walking with animators
// over the level, drawn by the headless software renderer at 1280x720.
#include <benchmark/benchmark.h>
#include <SDL.h>

#include "app/GameComponents.h"
#include "app/ToolComponents.h"
#include "engine/Engine.h"
#include "engine/render/Graphics.h"
#include "engine/render/HeadlessTarget.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneManager.h"

namespace {

constexpr eng::ScreenSize kScreen{1280, 720};

void LoadDemo(eng::Engine& engine) {
    dk::RegisterGameComponents(engine.Components(), engine.Behaviours());
    dk::RegisterToolComponents(engine.Components());
    engine.GetGraphics().SetScreen(kScreen);
    auto op = engine.Scenes().LoadScene("Demo");
    while (!op->done) engine.Step();
    if (!op->error.empty()) throw std::runtime_error(op->error);
    engine.RunFrames(120); // level loaded, walkers under way
}

void BM_DemoFrame(benchmark::State& state) {
    eng::Engine engine;
    LoadDemo(engine);
    eng::HeadlessTarget target(kScreen);
    eng::Renderer renderer(target.Renderer());
    for (int i = 0; i < 3; ++i) renderer.DrawFrame(engine.GetGraphics());
    for (auto _ : state) {
        engine.Step();
        renderer.DrawFrame(engine.GetGraphics());
        SDL_RenderPresent(target.Renderer());
    }
    state.counters["items"] = static_cast<double>(renderer.LastFrame().Size());
}
BENCHMARK(BM_DemoFrame)->Unit(benchmark::kMicrosecond);

void BM_DemoStartUpToFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        eng::Engine engine;
        dk::RegisterGameComponents(engine.Components(), engine.Behaviours());
        dk::RegisterToolComponents(engine.Components());
        engine.GetGraphics().SetScreen(kScreen);
        auto op = engine.Scenes().LoadScene("Demo");
        while (!op->done) engine.Step();
        eng::HeadlessTarget target(kScreen);
        eng::Renderer renderer(target.Renderer());
        renderer.DrawFrame(engine.GetGraphics());
    }
}
BENCHMARK(BM_DemoStartUpToFirstFrame)->Unit(benchmark::kMillisecond);

} // namespace
