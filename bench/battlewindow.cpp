// The battle screen as a player sees it mid-fight: level 100001 with its
// creatures, the battle window with every panel up, an HP bar under each
// creature and 10 floating numbers, drawn headless at 1280x720 — beside a
// bare SDL software-renderer loop that copies as many textures a frame.
#include <benchmark/benchmark.h>
#include <SDL.h>

#include <stdexcept>

#include "app/ToolComponents.h"
#include "battle/ZMgrBattle.h"
#include "core/ZMgrData.h"
#include "engine/Engine.h"
#include "engine/render/Graphics.h"
#include "engine/render/HeadlessTarget.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/FontLibrary.h"
#include "framework/ui/ZMgrUI.h"
#include "ui/battle/ZUIWinBattle.h"

namespace {

constexpr eng::ScreenSize kScreen{1280, 720};
constexpr int kFloatingNumbers = 10;

// Items the battle frame drew; the bare loop copies as many textures.
std::size_t gBattleItems = 0;

ZUIWinBattle& FindWindow(eng::Engine& engine) {
    for (eng::Scene* scene : engine.Scenes().Loaded())
        for (auto& root : scene->Roots())
            if (auto* win = root->GetComponentInChildren<ZUIWinBattle>(true)) return *win;
    throw std::runtime_error("no battle window");
}

void StartBattle(eng::Engine& engine) {
    dk::RegisterProgramComponents(engine);
    engine.GetFonts().Load(std::nullopt);
    engine.GetGraphics().SetScreen(kScreen);
    auto op = engine.Scenes().LoadScene("100001");
    while (!op->done) engine.Step();
    if (!op->error.empty()) throw std::runtime_error(op->error);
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
    ZMgrBattle::Ins->ShowRange(hero->Cell, 3, false, 2);
    engine.RunFrames(30);
}

void BM_BattleScreenFrame(benchmark::State& state) {
    eng::Engine engine;
    StartBattle(engine);
    eng::HeadlessTarget target(kScreen);
    eng::Renderer renderer(target.Renderer());
    for (int i = 0; i < 3; ++i) renderer.DrawFrame(engine.GetGraphics());
    for (auto _ : state) {
        engine.Step();
        renderer.DrawFrame(engine.GetGraphics());
        SDL_RenderPresent(target.Renderer());
    }
    gBattleItems = renderer.LastFrame().Size();
    state.counters["items"] = static_cast<double>(gBattleItems);
    state.counters["creatures"] = static_cast<double>(ZMgrData::Ins->Persist->BattleData->MapData.Size());
}
BENCHMARK(BM_BattleScreenFrame)->Unit(benchmark::kMicrosecond);

// The floor: the same software renderer copying one 48x48 texture as many
// times, spread over the screen like the battle screen's items.
void BM_BareSdlCopies(benchmark::State& state) {
    const int copies = gBattleItems > 0 ? static_cast<int>(gBattleItems) : 300;
    eng::HeadlessTarget target(kScreen);
    SDL_Renderer* r = target.Renderer();
    SDL_Texture* tex = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 48, 48);
    std::vector<Uint32> pixels(48 * 48, 0xC0D9534Au);
    SDL_UpdateTexture(tex, nullptr, pixels.data(), 48 * 4);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    for (auto _ : state) {
        SDL_SetRenderDrawColor(r, 24, 20, 32, 255);
        SDL_RenderClear(r);
        for (int i = 0; i < copies; ++i) {
            const SDL_Rect dst{(i * 53) % (kScreen.width - 48), (i * 37) % (kScreen.height - 48), 48, 48};
            SDL_RenderCopy(r, tex, nullptr, &dst);
        }
        SDL_RenderPresent(r);
    }
    SDL_DestroyTexture(tex);
    state.counters["items"] = copies;
}
BENCHMARK(BM_BareSdlCopies)->Unit(benchmark::kMicrosecond);

} // namespace
