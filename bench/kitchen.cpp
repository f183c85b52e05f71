// The kitchen screen: ShowInfo and RefreshListItem against a bag of 1,000
// stacks, and a whole kitchen frame with its panels up beside the plain
// program drawing the same frame (DrawnFrames.h).
#include <benchmark/benchmark.h>

#include <stdexcept>

#include "DrawnFrames.h"
#include "GameOptions.h"
#include "SceneLoad.h"
#include "app/ToolComponents.h"
#include "gamecore/ZMgrData.h"
#include "engine/Engine.h"
#include "engine/render/Graphics.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/text/FontLibrary.h"
#include "app/NodePath.h"
#include "framework/ui/ZMgrUI.h"
#include "gameui/kitchen/ZUIWinCook.h"

namespace {

constexpr eng::ScreenSize kScreen{1280, 720};

// The scene "Cook" settled, the farmer accepted and the dish list up.
struct Kitchen {
    eng::Engine engine{GameOptions()};
    ZUIWinCook* win = nullptr;

    Kitchen() {
        dk::RegisterProgramComponents(engine);
        engine.Fonts().Load(std::nullopt);
        engine.Gfx().SetScreen(kScreen);
        LoadSceneNow(engine, "Cook");
        Settle();
        win = static_cast<ZUIWinCook*>(ZMgrUI::Ins->Find("ZUIWinCook"));
        Click("ZUIWinCook.CGroupListGuest/#0");
        engine.RunFrames(30);
        Click("ZUIWinCook.CGroupInfoGuest/BtnAccept");
        Settle();
    }
    void Settle() {
        for (int i = 0; i < 60 * 30; ++i) {
            engine.Step();
            if (i > 30 && ZMgrData::Ins->Config && ZMgrUI::Ins->BlockDepth == 0) return;
        }
        throw std::runtime_error("the kitchen did not settle");
    }
    void Click(const std::string& path) {
        engine.UiEvents().QueueTap(eng::ClickPointOf(eng::ResolveNodePath(path, engine.Scenes(), engine.Components())));
        engine.Step();
    }
    // 1,000 stacks of the twelve ingredients, in runs so the recipe lookups walk far.
    void FillBag() {
        auto& bag = ZMgrData::Ins->Persist->ItemsInBag;
        bag.clear();
        for (int i = 0; i < 1000; ++i) bag.push_back({500001 + (i / 84) % 12, 1 + i % 5});
    }
};

// Fades that ShowInfo starts are dropped by the next frame; step now and then so they do not pile up.
template <class F>
void Repeat(benchmark::State& state, Kitchen& k, F body) {
    int n = 0;
    for (auto _ : state) {
        body();
        if (++n % 256 == 0) {
            state.PauseTiming();
            k.engine.Step();
            state.ResumeTiming();
        }
    }
}

void BM_ShowInfoDishOverLargeBag(benchmark::State& state) {
    Kitchen k;
    k.FillBag();
    ZDataTemp& temp = *ZMgrData::Ins->Temp;
    temp.ListType = 0;
    temp.ListIndex = 9; // the curry: three recipe rows, its pepper stacks far down the bag
    Repeat(state, k, [&] { k.win->ShowInfo(); });
}
BENCHMARK(BM_ShowInfoDishOverLargeBag)->Unit(benchmark::kMicrosecond);

void BM_ShowInfoItemOverLargeBag(benchmark::State& state) {
    Kitchen k;
    k.FillBag();
    ZDataTemp& temp = *ZMgrData::Ins->Temp;
    temp.ListType = 1;
    temp.ListIndex = 999;
    Repeat(state, k, [&] { k.win->ShowInfo(); });
}
BENCHMARK(BM_ShowInfoItemOverLargeBag)->Unit(benchmark::kMicrosecond);

void BM_RefreshListItemOverLargeBag(benchmark::State& state) {
    Kitchen k;
    k.FillBag();
    ZMgrData::Ins->Temp->ListPage = 27; // somewhere in the middle of 56 pages
    Repeat(state, k, [&] { k.win->RefreshListItem(); });
}
BENCHMARK(BM_RefreshListItemOverLargeBag)->Unit(benchmark::kMicrosecond);

void BM_KitchenFrameAllPanels(benchmark::State& state) {
    Kitchen k;
    // Guest bar, dish list, a dish's panel with its recipe, a full board, money and tabs.
    ZDataPersist& persist = *ZMgrData::Ins->Persist;
    persist.ItemsInBag = {{500001, 40}, {500004, 40}, {500007, 40}, {500012, 5}};
    k.Click("ZUIWinCook.CGroupListDish/#0");
    k.engine.RunFrames(30);
    for (int i = 0; i < 8; ++i) k.win->CutboardAdd(500001 + (i % 2) * 3, {0, 0, 0});
    k.engine.RunFrames(60);

    TimeDrawnFrames(state, k.engine, kScreen, 3, "KitchenFrameAllPanels");
}
BENCHMARK(BM_KitchenFrameAllPanels)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace
