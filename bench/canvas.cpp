// Interface costs: ray-casting one pointer over a big canvas, and a steady
// frame's layout and draw-list build (which must not allocate).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "GameOptions.h"
#include "engine/Engine.h"
#include "engine/render/DrawList.h"
#include "engine/render/Graphics.h"
#include "engine/render/SpriteAtlases.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

// g++ 12 takes the replaced pair for a mismatch once it inlines them.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
namespace {
std::atomic<long> allocations{0};
}

void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

struct CanvasBench {
    eng::Engine engine{GameOptions()};
    eng::Scene* scene = nullptr;
    eng::Canvas* canvas = nullptr;

    CanvasBench() {
        engine.Gfx().SetScreen({1280, 720});
        scene = &engine.Scenes().Adopt(std::make_unique<eng::Scene>("Bench"), eng::LoadMode::Additive);
        eng::Node& root = scene->CreateRoot("Canvas");
        canvas = &root.AddComponent<eng::Canvas>();
    }
    eng::Node& Rect(eng::Node& parent, eng::Vec2 at, eng::Vec2 size) {
        eng::Node& n = parent.CreateChild("N");
        auto& r = n.AddComponent<eng::RectTransform>();
        r.SetAnchoredPosition(at);
        r.SetSizeDelta(size);
        return n;
    }
};

// 40 windows of 49 images each (2,000 nodes). The pointer sits where only the
// backmost window is, so the cast tests nearly every target before it hits.
void BM_RaycastOver2000Nodes(benchmark::State& state) {
    CanvasBench b;
    eng::Node& root = b.canvas->GetNode();
    eng::Node& back = b.Rect(root, {0, 0}, {640, 360});
    back.AddComponent<eng::Image>();
    for (int w = 0; w < 40; ++w) {
        eng::Node& window = b.Rect(root, {static_cast<float>(w % 8) * 60 - 200, static_cast<float>(w / 8) * 50 - 100}, {56, 46});
        window.AddComponent<eng::Image>();
        for (int i = 0; i < 48; ++i) b.Rect(window, {static_cast<float>(i % 8) * 6 - 21, static_cast<float>(i / 8) * 6 - 15}, {5, 5}).AddComponent<eng::Image>();
    }
    eng::EventSystem& events = eng::UiEvents();
    eng::RaycastHit hit;
    events.Raycast({20, 20}, hit); // lays out once
    for (auto _ : state) {
        benchmark::DoNotOptimize(events.Raycast({20, 20}, hit));
    }
    if (hit.node != &back) state.SkipWithError("the cast hit the wrong node");
    state.counters["targets"] = static_cast<double>(b.canvas->DrawCount());
}
BENCHMARK(BM_RaycastOver2000Nodes)->Unit(benchmark::kMicrosecond);

// 300 images (sprites, some 9-slice) and 100 labels of Chinese text, nothing changing.
// Argument 0: nothing changes, the kept layout draws; 1: one image moves each
// frame, so the canvas lays out again.
void BM_SteadyFrameOf300ImagesAnd100Labels(benchmark::State& state) {
    const bool moving = state.range(0) == 1;
    CanvasBench b;
    eng::Node& root = b.canvas->GetNode();
    auto& atlases = eng::Gfx().Atlases();
    const char* sprites[] = {"panel", "button", "itemCarrot", "itemFish", "dishStew", "iconMoney"};
    for (int i = 0; i < 300; ++i) {
        auto& image = b.Rect(root, {static_cast<float>(i % 20) * 30 - 290, static_cast<float>(i / 20) * 22 - 160}, {28, 20})
                          .AddComponent<eng::Image>();
        image.SetSprite(&atlases.GetSprite("SpriteAtlas", sprites[i % 6]));
        image.SetBorderScale(0.25f);
    }
    for (int i = 0; i < 100; ++i) {
        auto& label = b.Rect(root, {static_cast<float>(i % 10) * 60 - 270, static_cast<float>(i / 10) * 30 - 150}, {58, 28})
                          .AddComponent<eng::Label>();
        label.SetText("今天的<color=yellow>特价菜</color>是炎龙咖喱，一份 " + std::to_string(i) + " 金币。");
        label.SetFontSize(9);
    }
    eng::DrawList list;
    const eng::OverlayView view{{1280, 720}};
    b.canvas->CollectOverlay(list, view); // the text is rasterised once here
    eng::Node& mover = root.Child(0);
    float x = 0;
    const long before = allocations.load();
    for (auto _ : state) {
        if (moving) mover.SetLocalPosition({x += 0.25f, 0, 0});
        list.Clear();
        b.canvas->CollectOverlay(list, view);
        benchmark::DoNotOptimize(list.Items().data());
    }
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations.load() - before), benchmark::Counter::kAvgIterations);
    state.counters["items"] = static_cast<double>(list.Size());
}
BENCHMARK(BM_SteadyFrameOf300ImagesAnd100Labels)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
