// A scene change as the game runs it: the overlay fades in, the next scene loads
// as the only scene behind it, the overlay fades out. Headless frames take no
// wall time of their own, so the figure is the CPU the change costs.
#include <benchmark/benchmark.h>

#include "GameOptions.h"
#include "app/ToolComponents.h"
#include "engine/Engine.h"
#include "engine/render/Graphics.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Node.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/ui/ZMgrUI.h"

namespace {

void BM_SceneChangeThroughTheOverlay(benchmark::State& state) {
    eng::Engine engine(GameOptions());
    dk::RegisterProgramComponents(engine);
    auto first = engine.Scenes().LoadScene("Gallery");
    while (!first->done) engine.Step();
    engine.RunFrames(10);
    int frames = 0;
    for (auto _ : state) {
        std::shared_ptr<eng::SceneOperation> load;
        ZMgrUI::Ins->ShowLoading([&] { load = engine.Scenes().LoadScene("Gallery"); });
        while (!load || !load->done) { engine.Step(); ++frames; }
        ZMgrUI::Ins->HideLoading({});
        while (ZMgrUI::Ins->CGroupLoading->GetNode().ActiveSelf()) { engine.Step(); ++frames; }
    }
    state.counters["frames"] = benchmark::Counter(frames, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SceneChangeThroughTheOverlay)->Unit(benchmark::kMillisecond);

} // namespace
