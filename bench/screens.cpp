// Each screen's drawn frame against a plain program drawing the same pixels
// (DrawnFrames.h has the counters), side by side in one run on the headless
// software renderer at 1280x720. A screen is one entry below: its benchmark
// name, the scene to load, a script (the game's script commands `frames`,
// `wait`, `click`, `tap`) that brings it to the state to measure, and where no
// player's tap gets there quickly, a last touch in code.
#include <benchmark/benchmark.h>

#include <sstream>
#include <string>

#include "GameOptions.h"
#include "SceneLoad.h"
#include "DrawnFrames.h"
#include "app/NodePath.h"
#include "app/Script.h"
#include "app/ToolComponents.h"
#include "engine/Engine.h"
#include "engine/render/Graphics.h"
#include "engine/scene/SceneManager.h"
#include "engine/serial/ComponentRegistry.h"
#include "engine/time/Time.h"
#include "engine/ui/CanvasScaling.h"
#include "engine/ui/EventSystem.h"
#include "framework/ui/ZMgrUI.h"
#include "gamecore/ZMgrData.h"
#include "gameui/battle/ZUIWinBattle.h"
#include "gameui/kitchen/ZUIWinCook.h"

namespace {

constexpr eng::ScreenSize kScreen{1280, 720};
constexpr int kWarmUpFrames = 180; // every pose of the idle and walk loops cached on both sides

struct Screen {
    const char* name;
    const char* scene;
    const char* script;
    void (*touch)(eng::Engine&) = nullptr; // after the script
};

// Eight ingredients on the board, from a bag that has them.
void FillBoard(eng::Engine&) {
    ZDataPersist& persist = *ZMgrData::Ins->Persist;
    persist.ItemsInBag.push_back({500001, 4});
    persist.ItemsInBag.push_back({500004, 4});
    auto* win = static_cast<ZUIWinCook*>(ZMgrUI::Ins->Find("ZUIWinCook"));
    for (int i = 0; i < 8; ++i) win->CutboardAdd(500001 + (i % 2) * 3, {0, 0, 0});
}

// Ten numbers floating over the creatures, held up for the whole run; the
// window's other animations keep their own length.
void FloatNumbers(eng::Engine&) {
    auto* win = static_cast<ZUIWinBattle*>(ZMgrUI::Ins->Find("ZUIWinBattle"));
    const float length = ZMgrUI::Ins->TweenDuration;
    ZMgrUI::Ins->TweenDuration = 1e6f;
    int n = 0;
    for (const auto& [cell, creature] : ZMgrData::Ins->Persist->BattleData->MapData)
        win->FloatingNumShow(cell, n++ % 2 ? 25 : -12);
    for (; n < 10; ++n) win->FloatingNumShow({1, 4, 0}, 8);
    ZMgrUI::Ins->TweenDuration = length;
}

// One line per screen.
const Screen kScreens[] = {
    {"Title", "Title", "frames 60"},
    {"Gallery", "Gallery", "frames 60"},
    {"Demo", "Demo", "frames 120"},
    {"Level100001", "100001", "frames 10"},
    // A guest accepted, the dish list with a recipe in the information panel, a full board.
    {"Kitchen", "Cook", "wait 3\nclick ZUIWinCook.CGroupListGuest/#3\nwait 1\nclick ZUIWinCook.CGroupInfoGuest/BtnAccept\n"
                        "wait 2\nclick ZUIWinCook.CGroupListDish/#0\nwait 1", FillBoard},
    {"WorldMap", "BattleBase", "wait 2\nclick ZUIWinBattle.RTransWorldMap/Objs/4,2\nwait 1"},
    // The archer (cell 1,4) selected with its range, a skill armed with its range and details, numbers floating.
    {"Battle", "100001", "wait 3\ntap 208 142\nwait 0.5\nclick ZUIWinBattle.TransHeroActions/Skills/List/#0\nwait 1",
     FloatNumbers},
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
    try {
        LoadSceneNow(engine, screen.scene);
    } catch (const std::runtime_error& e) {
        state.SkipWithError(e.what());
        return;
    }
    RunSetUp(engine, screen);
    if (screen.touch) {
        screen.touch(engine);
        engine.RunFrames(60);
    }

    TimeDrawnFrames(state, engine, kScreen, kWarmUpFrames, screen.name);
}

const bool kRegistered = [] {
    for (const Screen& screen : kScreens)
        benchmark::RegisterBenchmark((std::string("BM_Screen/") + screen.name).c_str(), BM_Screen, screen)
            ->UseManualTime()
            ->Unit(benchmark::kMicrosecond);
    return true;
}();

} // namespace
