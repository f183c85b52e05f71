// The battle screen as a player sees it mid-fight: level 100001 with its
// creatures, the battle window with every panel up, an HP bar under each
// creature and 10 floating numbers, drawn headless at 1280x720 — beside a
// bare SDL software-renderer loop that makes the same texture copies.
#include <benchmark/benchmark.h>
#include <SDL.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "app/ToolComponents.h"
#include "battle/ZMgrBattle.h"
#include "core/ZMgrData.h"
#include "engine/Engine.h"
#include "engine/render/Graphics.h"
#include "engine/render/HeadlessTarget.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneManager.h"
#include "engine/text/FontLibrary.h"
#include "framework/ui/ZMgrUI.h"
#include "ui/battle/ZUIWinBattle.h"

namespace {

constexpr eng::ScreenSize kScreen{1280, 720};
constexpr int kFloatingNumbers = 10;

// The copies the battle frame made (a 9-slice piece is nine): the bare loop makes the same ones.
struct Copy {
    SDL_Rect dest;
    bool solid;
};
std::vector<Copy> gCopies;

SDL_Rect ToRect(float x, float y, float w, float h) {
    return {static_cast<int>(x), static_cast<int>(y), std::max(1, static_cast<int>(w)), std::max(1, static_cast<int>(h))};
}

void RecordCopies(const eng::DrawList& frame) {
    gCopies.clear();
    for (const eng::DrawItem& item : frame.Items()) {
        const eng::RectF& d = item.dest;
        const bool sliced = !item.destBorder.IsZero();
        if (item.tint.a <= 0) continue; // nothing to see: the tap catcher under the battle face
        if (!sliced) {
            gCopies.push_back({ToRect(d.x, d.y, d.w, d.h), item.image == nullptr});
            continue;
        }
        const float xs[4] = {d.x, d.x + item.destBorder.left, d.x + d.w - item.destBorder.right, d.x + d.w};
        const float ys[4] = {d.y, d.y + item.destBorder.top, d.y + d.h - item.destBorder.bottom, d.y + d.h};
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) gCopies.push_back({ToRect(xs[c], ys[r], xs[c + 1] - xs[c], ys[r + 1] - ys[r]), false});
    }
}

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
    for (int i = 0; i < 3; ++i) renderer.DrawFrame(engine.Gfx());
    for (auto _ : state) {
        engine.Step();
        renderer.DrawFrame(engine.Gfx());
        SDL_RenderPresent(target.Renderer());
    }
    RecordCopies(renderer.LastFrame());
    state.counters["items"] = static_cast<double>(renderer.LastFrame().Size());
    state.counters["copies"] = static_cast<double>(gCopies.size());
    state.counters["creatures"] = static_cast<double>(ZMgrData::Ins->Persist->BattleData->MapData.Size());
}
BENCHMARK(BM_BattleScreenFrame)->Unit(benchmark::kMicrosecond);

// The floor: the same software renderer making the battle frame's copies
// (same destinations, unscaled, solid rectangles filled), and nothing else.
void BM_BareSdlCopies(benchmark::State& state) {
    if (gCopies.empty()) {
        state.SkipWithError("run BM_BattleScreenFrame first: it records the copies");
        return;
    }
    eng::HeadlessTarget target(kScreen);
    SDL_Renderer* r = target.Renderer();
    // One texture per copy, made at its size beforehand, as the game's texture cache has them.
    std::vector<SDL_Texture*> textures;
    for (const Copy& c : gCopies) {
        SDL_Texture* tex = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, c.dest.w, c.dest.h);
        std::vector<Uint32> pixels(static_cast<std::size_t>(c.dest.w) * static_cast<std::size_t>(c.dest.h), 0xFFD9534Au);
        SDL_UpdateTexture(tex, nullptr, pixels.data(), c.dest.w * 4);
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        textures.push_back(tex);
    }
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    for (auto _ : state) {
        SDL_SetRenderDrawColor(r, 24, 20, 32, 255);
        SDL_RenderClear(r);
        for (std::size_t i = 0; i < gCopies.size(); ++i) {
            const Copy& c = gCopies[i];
            if (c.solid) {
                SDL_SetRenderDrawColor(r, 58, 42, 34, 200);
                SDL_RenderFillRect(r, &c.dest);
            } else {
                SDL_RenderCopy(r, textures[i], nullptr, &c.dest);
            }
        }
        SDL_RenderPresent(r);
    }
    for (SDL_Texture* tex : textures) SDL_DestroyTexture(tex);
    state.counters["copies"] = static_cast<double>(gCopies.size());
}
BENCHMARK(BM_BareSdlCopies)->Unit(benchmark::kMicrosecond);

} // namespace
