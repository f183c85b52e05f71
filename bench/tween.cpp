// Frame costs at scale: 10,000 running float tweens advanced once, and 10,000
// waiting tasks (on seconds, or on tweens) resumed in one frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "GameOptions.h"
#include "engine/Engine.h"
#include "engine/task/Scheduler.h"
#include "engine/task/Task.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenManager.h"

namespace {

constexpr int kCount = 10'000;
constexpr float kFrame = static_cast<float>(eng::Time::kHeadlessStep);

void BM_AdvanceFloatTweens(benchmark::State& state) {
    eng::Engine engine(GameOptions());
    std::vector<float> values(kCount, 0.0f);
    for (float& v : values) {
        float* p = &v;
        eng::Tweens().To([p] { return *p; }, [p](float x) { *p = x; }, 1.0f, 1.0f).SetLoops(-1);
    }
    engine.Step(); // past the frame they were made in: all running
    for (auto _ : state) {
        engine.Tweens().Advance(kFrame, kFrame);
        benchmark::DoNotOptimize(values.data());
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_AdvanceFloatTweens)->Unit(benchmark::kMicrosecond);

eng::Task<void> WaitOneFrame() { co_await eng::WaitSeconds(0); }

eng::Task<void> AwaitTween(eng::TweenHandle tween) { co_await tween.AwaitCompletion(); }

// Set-up (untimed): 10,000 tasks suspended on what ends in the next frame.
// Timed: that frame, which resumes and finishes every one of them.
template <class MakeTask>
void ResumeInOneFrame(benchmark::State& state, MakeTask makeTask) {
    eng::Engine engine(GameOptions());
    std::vector<eng::Task<void>> tasks;
    tasks.reserve(kCount);
    for (auto _ : state) {
        state.PauseTiming();
        tasks.clear();
        for (int i = 0; i < kCount; ++i) tasks.push_back(makeTask());
        state.ResumeTiming();
        engine.Step();
    }
    if (!tasks.empty() && !tasks.back().IsDone()) state.SkipWithError("a task was not resumed");
    state.SetItemsProcessed(state.iterations() * kCount);
}

void BM_ResumeTasksWaitingSeconds(benchmark::State& state) { ResumeInOneFrame(state, [] { return WaitOneFrame(); }); }
BENCHMARK(BM_ResumeTasksWaitingSeconds)->Unit(benchmark::kMicrosecond);

void BM_ResumeTasksAwaitingTweens(benchmark::State& state) {
    ResumeInOneFrame(state, [] { return AwaitTween(eng::Tweens().DelayedCall(0, nullptr)); });
}
BENCHMARK(BM_ResumeTasksAwaitingTweens)->Unit(benchmark::kMicrosecond);

} // namespace
