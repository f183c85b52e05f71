// The battle screen as a player sees it mid-fight: level 100001 with its
// creatures, the battle window with every panel up, an HP bar under each
// creature and 10 floating numbers, drawn headless at 1280x720 beside the
// plain program drawing the same frame (DrawnFrames.h).
#include <benchmark/benchmark.h>

#include <stdexcept>

#include "DrawnFrames.h"
#include "GameOptions.h"
#include "SceneLoad.h"
#include "app/ToolComponents.h"
#include "battle/ZMgrBattle.h"
#include "gamecore/ZMgrData.h"
#include "engine/Engine.h"
#include "engine/render/Graphics.h"
#include "engine/scene/SceneManager.h"
#include "engine/text/FontLibrary.h"
#include "framework/ui/ZMgrUI.h"
#include "gameui/battle/ZUIWinBattle.h"

namespace {

constexpr eng::ScreenSize kScreen{1280, 720};
constexpr int kFloatingNumbers = 10;

ZUIWinBattle& FindWindow(eng::Engine& engine) {
    for (eng::Scene* scene : engine.Scenes().Loaded())
        for (auto& root : scene->Roots())
            if (auto* win = root->GetComponentInChildren<ZUIWinBattle>(true)) return *win;
    throw std::runtime_error("no battle window");
}

void StartBattle(eng::Engine& engine) {
    dk::RegisterProgramComponents(engine);
    engine.Fonts().Load(std::nullopt);
    engine.Gfx().SetScreen(kScreen);
    LoadSceneNow(engine, "100001");
    // The level brings the base scene; the first round's banner runs out.
    for (int i = 0; i < 600 && !(ZMgrUI::Ins && ZMgrUI::Ins->BlockDepth == 0 && ZMgrData::Ins &&
                                  ZMgrData::Ins->Persist->BattleData && ZMgrData::Ins->Persist->BattleData->Round == 1);
         ++i)
        engine.Step();
    engine.RunFrames(60);
    auto battle = ZMgrData::Ins->Persist->BattleData;
    if (!battle) throw std::runtime_error("the battle did not start");

    ZUIWinBattle& win = FindWindow(engine);
    // Floating numbers stay up for the whole run.
    ZMgrUI::Ins->TweenDuration = 1e6f;
    const ZCreatureRef hero = ZMgrData::Ins->Persist->Heroes.front();
    battle->SelCreature = hero;
    win.ShowHeroAction(hero); // the skills panel
    win.RefreshHeroList(true);
    win.RefreshEnemyInfo(nullptr);
    int n = 0;
    for (const auto& [cell, creature] : battle->MapData) {
        win.HPBarRefresh(creature);
        if (n++ < kFloatingNumbers) win.FloatingNumShow(cell, -12);
    }
    for (; n < kFloatingNumbers; ++n) win.FloatingNumShow(hero->Cell, 20);
    ZMgrBattle::Ins->ShowRange({hero->Cell, 3, false, Camp::Enemy});
    engine.RunFrames(30);
}

void BM_BattleScreenFrame(benchmark::State& state) {
    eng::Engine engine(GameOptions());
    StartBattle(engine);
    TimeDrawnFrames(state, engine, kScreen, 3, "BattleScreenFrame");
    state.counters["creatures"] = static_cast<double>(ZMgrData::Ins->Persist->BattleData->MapData.Size());
}
BENCHMARK(BM_BattleScreenFrame)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace
