// Each screen's drawn frame against a plain program drawing the same pixels
// (PlainBaseline.h), side by side in one run on the headless software
// renderer at 1280x720. A screen is one entry below: its benchmark name, the
// scene to load and a script (the game's script commands `frames`, `wait`,
// `click`, `tap`) that brings it to the state to measure.
//
// Counters: vs_plain (the game's frame over the plain one), plain_us, items,
// cache_MB (texture bytes cached), hit_pct (draws served by the exact
// texture), made_per_frame (rasterisations while timed; 0 when steady).
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <chrono>
#include <sstream>
#include <string>

#include "GameOptions.h"
#include "PlainBaseline.h"
#include "app/NodePath.h"
#include "app/Script.h"
#include "app/ToolComponents.h"
#include "engine/Engine.h"
#include "engine/render/Graphics.h"
#include "engine/render/HeadlessTarget.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneManager.h"
#include "engine/serial/ComponentRegistry.h"
#include "engine/time/Time.h"
#include "engine/ui/CanvasScaling.h"
#include "engine/ui/EventSystem.h"

namespace {

constexpr eng::ScreenSize kScreen{1280, 720};
constexpr int kWarmUpFrames = 180; // every pose of the idle and walk loops cached on both sides

struct Screen {
    const char* name;
    const char* scene;
    const char* script;
};

// One line per screen.
const Screen kScreens[] = {
    {"Title", "Title", "frames 60"},
    {"Gallery", "Gallery", "frames 60"},
    {"Demo", "Demo", "frames 120"},
    {"Level100001", "100001", "frames 10"},
    // A guest accepted, the dish list with a recipe in the information panel.
    {"Kitchen", "Cook", "wait 3\nclick ZUIWinCook.CGroupListGuest/#3\nwait 1\nclick ZUIWinCook.CGroupInfoGuest/BtnAccept\n"
                        "wait 2\nclick ZUIWinCook.CGroupListDish/#0\nwait 1"},
    {"WorldMap", "BattleBase", "wait 2\nclick ZUIWinBattle.RTransWorldMap/Objs/4,2\nwait 1"},
    // The archer (cell 1,4) selected with its range, a skill armed with its range and details.
    {"Battle", "100001", "wait 3\ntap 208 142\nwait 0.5\nclick ZUIWinBattle.TransHeroActions/Skills/List/#0\nwait 1"},
};

void RunSetUp(eng::Engine& engine, const Screen& screen) {
    dk::ScriptCommands commands;
    commands.Add("frames", 1, 1, "frames N", [&](const dk::ScriptLine& l) {
        for (int i = 0, n = dk::ArgInt(l, 0); i < n; ++i) engine.Step();
    });
    commands.Add("wait", 1, 1, "wait SECONDS", [&](const dk::ScriptLine& l) {
        const double until = engine.Clock().TimeSinceStart() + dk::ArgSeconds(l, 0);
        while (engine.Clock().TimeSinceStart() + eng::kTimeEpsilon < until) engine.Step();
    });
    commands.Add("click", 1, 1, "click PATH", [&](const dk::ScriptLine& l) {
        eng::Node& node = eng::ResolveNodePath(l.args[0], engine.Scenes(), engine.Components());
        engine.UiEvents().QueueTap(eng::ClickPointOf(node));
        engine.Step();
    });
    commands.Add("tap", 2, 2, "tap X Y", [&](const dk::ScriptLine& l) {
        const eng::Vec2 at{dk::ArgFloat(l, 0), dk::ArgFloat(l, 1)};
        engine.UiEvents().QueueTap(eng::FitCanvas(kScreen, engine.Options().canvasReference, eng::CanvasFit::Expand)
                                       .ReferencePointToScreen(at));
        engine.Step();
    });
    std::istringstream text(screen.script);
    dk::RunScript(dk::ParseScript(text, screen.name, commands), commands);
}

void BM_Screen(benchmark::State& state, const Screen& screen) {
    eng::Engine engine(GameOptions());
    dk::RegisterProgramComponents(engine);
    engine.Gfx().SetScreen(kScreen);
    auto op = engine.Scenes().LoadScene(screen.scene);
    while (!op->done) engine.Step();
    if (!op->error.empty()) {
        state.SkipWithError(op->error.c_str());
        return;
    }
    RunSetUp(engine, screen);

    eng::HeadlessTarget target(kScreen);
    eng::Renderer renderer(target.Renderer());
    PlainBaseline plain(target.Renderer());
    for (int i = 0; i < kWarmUpFrames; ++i) {
        engine.Step();
        renderer.DrawFrame(engine.Gfx());
        plain.Draw(renderer.LastFrame(), kScreen);
    }
    const auto counts = renderer.Textures().Counts();
    using Clock = std::chrono::steady_clock;
    double gameSeconds = 0, plainSeconds = 0;
    for (auto _ : state) {
        engine.Step();
        const auto t0 = Clock::now();
        renderer.DrawFrame(engine.Gfx());
        SDL_RenderPresent(target.Renderer());
        const auto t1 = Clock::now();
        plain.Draw(renderer.LastFrame(), kScreen);
        SDL_RenderPresent(target.Renderer());
        const auto t2 = Clock::now();
        const double game = std::chrono::duration<double>(t1 - t0).count();
        gameSeconds += game;
        plainSeconds += std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(game);
    }
    const auto& after = renderer.Textures().Counts();
    const double frames = static_cast<double>(state.iterations());
    const double served = static_cast<double>((after.hits - counts.hits) + (after.standIns - counts.standIns) +
                                              (after.rasterizations - counts.rasterizations));
    state.counters["vs_plain"] = plainSeconds > 0 ? gameSeconds / plainSeconds : 0;
    state.counters["plain_us"] = frames > 0 ? plainSeconds / frames * 1e6 : 0;
    state.counters["items"] = static_cast<double>(renderer.LastFrame().Size());
    state.counters["cache_MB"] = static_cast<double>(renderer.Textures().Bytes()) / (1024.0 * 1024.0);
    state.counters["hit_pct"] = served > 0 ? 100.0 * static_cast<double>(after.hits - counts.hits) / served : 100;
    state.counters["made_per_frame"] =
        frames > 0 ? static_cast<double>(after.rasterizations - counts.rasterizations) / frames : 0;
}

const bool kRegistered = [] {
    for (const Screen& screen : kScreens)
        benchmark::RegisterBenchmark((std::string("BM_Screen/") + screen.name).c_str(), BM_Screen, screen)
            ->UseManualTime()
            ->Unit(benchmark::kMicrosecond);
    return true;
}();

} // namespace
