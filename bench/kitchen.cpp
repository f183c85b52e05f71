// The kitchen screen: ShowInfo and RefreshListItem against a bag of 1,000
// stacks, and a whole kitchen frame with its panels up, side by side with a
// bare SDL loop making the same texture copies (the renderer's overhead).
#include <benchmark/benchmark.h>
#include <SDL.h>

#include <algorithm>
#include <map>
#include <stdexcept>
#include <utility>
#include <vector>

#include "app/ToolComponents.h"
#include "core/ZMgrData.h"
#include "engine/Engine.h"
#include "engine/render/Graphics.h"
#include "engine/render/HeadlessTarget.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/text/FontLibrary.h"
#include "app/NodePath.h"
#include "framework/ui/ZMgrUI.h"
#include "ui/kitchen/ZUIWinCook.h"

namespace {

constexpr eng::ScreenSize kScreen{1280, 720};

// The scene "Cook" settled, the farmer accepted and the dish list up.
struct Kitchen {
    eng::Engine engine;
    ZUIWinCook* win = nullptr;

    Kitchen() {
        dk::RegisterProgramComponents(engine);
        engine.Fonts().Load(std::nullopt);
        engine.Gfx().SetScreen(kScreen);
        auto op = engine.Scenes().LoadScene("Cook");
        while (!op->done) engine.Step();
        if (!op->error.empty()) throw std::runtime_error(op->error);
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

// The frame the copy loop below repeats: its destination rects and how many copies each takes.
std::vector<eng::DrawItem> g_lastFrame;

void BM_KitchenFrameAllPanels(benchmark::State& state) {
    Kitchen k;
    // Guest bar, dish list, a dish's panel with its recipe, a full board, money and tabs.
    ZDataPersist& persist = *ZMgrData::Ins->Persist;
    persist.ItemsInBag = {{500001, 40}, {500004, 40}, {500007, 40}, {500012, 5}};
    k.Click("ZUIWinCook.CGroupListDish/#0");
    k.engine.RunFrames(30);
    for (int i = 0; i < 8; ++i) k.win->CutboardAdd(500001 + (i % 2) * 3, {0, 0, 0});
    k.engine.RunFrames(60);

    eng::HeadlessTarget target(kScreen);
    eng::Renderer renderer(target.Renderer());
    for (int i = 0; i < 3; ++i) renderer.DrawFrame(k.engine.Gfx()); // textures made
    for (auto _ : state) {
        k.engine.Step();
        renderer.DrawFrame(k.engine.Gfx());
        SDL_RenderPresent(target.Renderer());
    }
    g_lastFrame = renderer.LastFrame().Items();
    state.counters["items"] = static_cast<double>(g_lastFrame.size());
}
BENCHMARK(BM_KitchenFrameAllPanels)->Unit(benchmark::kMicrosecond);

// The same frame as plain copies: nine for a 9-slice piece, one otherwise, each from a
// texture made beforehand at exactly its size (as the renderer rasterises sprites), so
// the loop does only what SDL must do and nothing the engine adds.
void BM_BareSdlSameCopies(benchmark::State& state) {
    if (g_lastFrame.empty()) {
        state.SkipWithError("run together with BM_KitchenFrameAllPanels");
        return;
    }
    eng::HeadlessTarget target(kScreen);
    SDL_Renderer* r = target.Renderer();
    std::vector<SDL_FRect> copies;
    for (const eng::DrawItem& item : g_lastFrame) {
        const SDL_FRect d{item.dest.x, item.dest.y, item.dest.w, item.dest.h};
        if (item.border.IsZero()) {
            copies.push_back(d);
            continue;
        }
        for (int i = 0; i < 9; ++i)
            copies.push_back({d.x + d.w / 3 * static_cast<float>(i % 3), d.y + d.h / 3 * static_cast<float>(i / 3), d.w / 3, d.h / 3});
    }
    std::map<std::pair<int, int>, SDL_Texture*> bySize;
    std::vector<SDL_Texture*> textures;
    for (const SDL_FRect& c : copies) {
        const std::pair<int, int> size{std::max(1, static_cast<int>(c.w)), std::max(1, static_cast<int>(c.h))};
        SDL_Texture*& tex = bySize[size];
        if (!tex) {
            tex = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, size.first, size.second);
            std::vector<Uint32> pixels(static_cast<std::size_t>(size.first * size.second), 0xC0F4C04Eu);
            SDL_UpdateTexture(tex, nullptr, pixels.data(), size.first * 4);
            SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        }
        textures.push_back(tex);
    }
    for (auto _ : state) {
        SDL_SetRenderDrawColor(r, 24, 20, 32, 255);
        SDL_RenderClear(r);
        for (std::size_t i = 0; i < copies.size(); ++i) SDL_RenderCopyF(r, textures[i], nullptr, &copies[i]);
        SDL_RenderPresent(r);
    }
    for (auto& [size, tex] : bySize) SDL_DestroyTexture(tex);
    state.counters["copies"] = static_cast<double>(copies.size());
}
BENCHMARK(BM_BareSdlSameCopies)->Unit(benchmark::kMicrosecond);

} // namespace
