// The Demo scene as a player's frame costs it: creatures walking with animators
// over the level, drawn by the headless software renderer at 1280x720.
#include <benchmark/benchmark.h>
#include <SDL.h>

#include "DrawnFrames.h"
#include "GameOptions.h"
#include "SceneLoad.h"
#include "app/ToolComponents.h"
#include "engine/Engine.h"
#include "engine/render/Graphics.h"
#include "engine/render/HeadlessTarget.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

namespace {

// Times the Demo scene in three cases: as loaded, with a 400-cell canvas over it, and from nothing
// to the first drawn frame. The two frame benchmarks reach the same state through LoadDemo and
// then hand the engine to TimeDrawnFrames, so the canvas accounts for the difference between them.
// The start-up case builds everything anew inside its loop.
constexpr eng::ScreenSize kScreen{1280, 720};

void LoadDemo(eng::Engine& engine) {
    dk::RegisterProgramComponents(engine);
    engine.Gfx().SetScreen(kScreen);
    LoadSceneNow(engine, "Demo");
    engine.RunFrames(120); // level loaded, walkers under way
}

void BM_DemoFrame(benchmark::State& state) {
    eng::Engine engine(GameOptions());
    LoadDemo(engine);
    // The 3 is the count of warm-up frames.
    TimeDrawnFrames(state, engine, kScreen, 3, "DemoFrame");
}
// With manual time the figure is what each iteration reports, not the loop's own clock.
BENCHMARK(BM_DemoFrame)->UseManualTime()->Unit(benchmark::kMicrosecond);

// A busy interface over the demo: 300 icons and 100 labels, as a full bag screen has.
void AddBusyCanvas(eng::Engine& engine) {
    auto& scene = engine.Scenes().Adopt(std::make_unique<eng::Scene>("Interface"), eng::LoadMode::Additive);
    eng::Node& canvas = scene.CreateRoot("Canvas");
    canvas.AddComponent<eng::Canvas>();
    const char* icons[] = {"itemMeat", "itemEgg", "dishStew", "skillSlash", "iconMoney", "itemHerb"};
    auto& atlases = engine.Gfx().Atlases();
    for (int i = 0; i < 400; ++i) {
        eng::Node& node = canvas.CreateChild("Cell" + std::to_string(i));
        auto& rect = node.AddComponent<eng::RectTransform>();
        rect.SetAnchorMin({0, 1});
        rect.SetAnchorMax({0, 1});
        rect.SetSizeDelta(i < 300 ? eng::Vec2{18, 18} : eng::Vec2{60, 14});
        // 25 cells to a row: cell 299 is column 24, row 11, at (612, -254). Cell 300 opens row 12,
        // so labels never share a row with icons; at 60 wide on a pitch of 25, neighbouring labels
        // overlap.
        rect.SetAnchoredPosition({12.0f + static_cast<float>(i % 25) * 25, -12.0f - static_cast<float>(i / 25) * 22});
        if (i < 300) {
            node.AddComponent<eng::Image>().SetSprite(&atlases.GetSprite("SpriteAtlas", icons[i % 6]));
        } else {
            auto& label = node.AddComponent<eng::Label>();
            // Every label gets a different number, from 2100 at cell 300 to 2793 at cell 399.
            label.SetText("金币 " + std::to_string(i * 7));
            label.SetFontSize(10);
        }
    }
}

void BM_DemoFrameWithBusyCanvas(benchmark::State& state) {
    eng::Engine engine(GameOptions());
    LoadDemo(engine);
    AddBusyCanvas(engine);
    TimeDrawnFrames(state, engine, kScreen, 3, "DemoFrameWithBusyCanvas");
}
BENCHMARK(BM_DemoFrameWithBusyCanvas)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Construction and teardown of the engine, target and renderer both fall inside the timed
// iteration. No frames are run between load and draw, unlike LoadDemo's 120.
void BM_DemoStartUpToFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        eng::Engine engine(GameOptions());
        dk::RegisterProgramComponents(engine);
        engine.Gfx().SetScreen(kScreen);
        LoadSceneNow(engine, "Demo");
        eng::HeadlessTarget target(kScreen);
        eng::Renderer renderer(target.Renderer());
        renderer.DrawFrame(engine.Gfx());
    }
}
BENCHMARK(BM_DemoStartUpToFirstFrame)->Unit(benchmark::kMillisecond);

} // namespace
