// Outline costs, drawn (without the still layer): a frame of 50 outlined
// labels that keep their text against the same labels plain, and the frame
// after one outlined label's text changed (its text and outline made again).
#include <benchmark/benchmark.h>

#include "GameOptions.h"
#include "engine/Engine.h"
#include "engine/render/Graphics.h"
#include "engine/render/HeadlessTarget.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "gameui/common/TMPOutline.h"

namespace {

// Member order matters: the renderer is built from the target, so the target must come first. The
// labels are plain pointers to components owned by their nodes and are valid only while the scene
// lives.
struct OutlineBench {
    eng::Engine engine{GameOptions()};
    eng::HeadlessTarget target{{1280, 720}};
    eng::Renderer renderer{target.Renderer()};
    eng::Node* root = nullptr;
    std::vector<eng::Label*> labels;

    OutlineBench(int count, bool outlined) {
        engine.Gfx().SetScreen({1280, 720});
        auto& scene = engine.Scenes().Adopt(std::make_unique<eng::Scene>("Bench"), eng::LoadMode::Additive);
        root = &scene.CreateRoot("Canvas");
        root->AddComponent<eng::Canvas>();
        for (int i = 0; i < count; ++i) {
            // Ten labels to a row: i = 23 is column 3, row 2, so x = 3 * 60 - 270 = -90 and y = 2
            // * 30 - 60 = 0.
            const eng::Vec2 at{static_cast<float>(i % 10) * 60 - 270, static_cast<float>(i / 10) * 30 - 60};
            // The holder is made even when no outline goes on it, so both variants have the same
            // number of nodes and their difference is the outlines alone.
            eng::Node& holder = Rect(at);
            eng::Node& labelNode = Rect(at);
            auto& label = labelNode.AddComponent<eng::Label>();
            label.SetText("<color=yellow>金币</color> " + std::to_string(i));
            labels.push_back(&label);
            if (!outlined) continue;
            auto outline = std::make_unique<Quorvane::TMPOutline>();
            // Set before the component joins the node, so the outline already has its label when
            // it is attached.
            outline->OriginText = &label;
            holder.AddComponent(std::move(outline));
        }
        renderer.Layer().SetEnabled(false);
        // One frame outside the timed loop takes the cost of first use.
        Frame();
    }
    void Frame() {
        engine.Step();
        renderer.DrawFrame(engine.Gfx());
    }
    eng::Node& Rect(eng::Vec2 at) {
        eng::Node& n = root->CreateChild("N");
        auto& r = n.AddComponent<eng::RectTransform>();
        r.SetAnchoredPosition(at);
        r.SetSizeDelta({56, 24});
        return n;
    }
};

void BM_FrameWith50UnchangedOutlines(benchmark::State& state) {
    OutlineBench bench(50, true);
    for (auto _ : state) bench.Frame();
}
BENCHMARK(BM_FrameWith50UnchangedOutlines);

// The same 50 labels without outlines, for the difference.
void BM_FrameWith50PlainLabels(benchmark::State& state) {
    OutlineBench bench(50, false);
    for (auto _ : state) bench.Frame();
}
BENCHMARK(BM_FrameWith50PlainLabels);

void BM_FrameAfterAnOutlinedTextChange(benchmark::State& state) {
    OutlineBench bench(1, true);
    int n = 0;
    for (auto _ : state) {
        // The constructor wrote 0 and n starts at 1, so each text differs from the one before and
        // no iteration repeats an unchanged label.
        bench.labels[0]->SetText("<color=yellow>金币</color> " + std::to_string(++n));
        bench.Frame();
    }
}
BENCHMARK(BM_FrameAfterAnOutlinedTextChange);

} // namespace
