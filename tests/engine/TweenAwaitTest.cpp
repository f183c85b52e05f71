// Tasks waiting for tweens: completion and start, kills, dead targets,
// sequences, and tasks dropped while they wait.
#include <gmock/gmock.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/task/Task.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenManager.h"
#include "support/EngineFixture.h"

using ::testing::ElementsAre;

namespace {

using Log = std::vector<std::string>;

std::string At(const std::string& what) { return what + "@" + std::to_string(eng::Clock().FrameCount()); }

// Runs at the call up to its first real wait, so a tween that has already ended is logged before
// the call returns. The handle is taken by value because the coroutine outlives the call; the log
// is only pointed to and must outlive the task.
eng::Task<void> AwaitCompletion(eng::TweenHandle tween, Log* log) {
    const bool completed = co_await tween.AwaitCompletion();
    log->push_back(At(completed ? "completed" : "ended"));
}

eng::Task<void> AwaitStartThenCompletion(eng::TweenHandle tween, Log* log) {
    const bool started = co_await tween.AwaitStart();
    log->push_back(At(started ? "started" : "never started"));
    const bool completed = co_await tween; // a handle awaits its completion
    log->push_back(At(completed ? "completed" : "ended"));
}

// Tweens made here read and write the member value through this, and the tasks write to the member
// log, so both outlast any task held in a test body.
class TweenAwaitTest : public dktest::EngineTest {
protected:
    eng::TweenHandle TweenValue(float end, float duration) {
        return eng::Tweens().To([this] { return value; }, [this](float v) { value = v; }, end, duration);
    }
    eng::Node& MakeNode(const std::string& name) {
        return E().Scenes().Adopt(std::make_unique<eng::Scene>("Test"), eng::LoadMode::Additive).CreateRoot(name);
    }

    float value = 0;
    Log log;
};

TEST_F(TweenAwaitTest, ResumesOnTheFramesTheTweenStartsAndCompletes) {
    auto tween = TweenValue(1, 0.3f).SetDelay(0.5f);
    auto task = AwaitStartThenCompletion(tween, &log);
    E().RunFrames(60);
    // A frame lasts 1/60 s: the delay of 0.5 s ends on frame 30, and the 0.3 s after it take 18
    // more frames, up to 48.
    EXPECT_THAT(log, ElementsAre("started@30", "completed@48"));
    EXPECT_TRUE(task.IsDone());

    // Waiting on a tween that has already ended continues at once.
    log.clear();
    auto late = AwaitCompletion(tween, &log);
    EXPECT_THAT(log, ElementsAre("completed@60"));
}

TEST_F(TweenAwaitTest, AKilledTweenStillResumesItsWaiters) {
    auto killed = TweenValue(1, 1).SetDelay(1);
    auto waitStart = AwaitStartThenCompletion(killed, &log);
    auto waitEnd = AwaitCompletion(killed, &log);
    E().RunFrames(2);
    killed.Kill();
    // No frame runs between Kill and this check, so the waiters are resumed inside Kill itself.
    // The first task logs twice: its wait for the start gives false, and its next wait, on a tween
    // now ended, does not suspend.
    EXPECT_THAT(log, ElementsAre("never started@2", "ended@2", "ended@2"));

    log.clear();
    auto& node = MakeNode("Doomed");
    auto orphan = TweenValue(1, 1).SetTarget(node);
    auto waitOrphan = AwaitCompletion(orphan, &log);
    node.Destroy();
    E().RunFrames(2);
    EXPECT_THAT(log, ElementsAre("ended@4")) << "the target went at the end of frame 3";

    log.clear();
    auto none = AwaitCompletion(eng::TweenHandle{}, &log);
    // An empty handle counts as ended but not completed, and the wait returns without a frame
    // passing.
    EXPECT_THAT(log, ElementsAre("ended@4"));
}

TEST_F(TweenAwaitTest, ADroppedTaskIsNeverResumed) {
    class Flow : public eng::Component {};
    auto& node = MakeNode("Owner");
    auto& owner = node.AddComponent<Flow>();
    auto tween = TweenValue(1, 0.1f);
    // The component owns the task, while the tween has no target and does not depend on the node.
    // The node goes at the end of frame 2 and the tween completes on frame 6, when its waiter no
    // longer exists.
    owner.StartTask(AwaitCompletion(tween, &log));
    E().Step();
    node.Destroy();
    E().RunFrames(10);
    EXPECT_TRUE(tween.IsComplete());
    EXPECT_TRUE(log.empty());
}

TEST_F(TweenAwaitTest, WaitsForATweenInsideASequence) {
    float bar = 0;
    auto fadeOut = TweenValue(0, 0.3f);
    auto seq = eng::Tweens().Sequence();
    seq.Append(TweenValue(1, 0.3f))
        .Join(eng::Tweens().To([&] { return bar; }, [&](float v) { bar = v; }, 1.0f, 0.3f))
        .AppendInterval(1)
        .Append(fadeOut);
    auto startTask = AwaitStartThenCompletion(fadeOut, &log);
    auto seqTask = AwaitCompletion(seq, &log);
    E().RunFrames(96);
    // The first step takes 18 frames and the interval 60, so fadeOut starts on frame 78. It ends
    // 18 frames later, together with the sequence. Its handle can still be awaited although the
    // sequence now drives it.
    EXPECT_THAT(log, ElementsAre("started@78", "completed@96", "completed@96"));
}

// The shapes the game's flows await: a handle returned by value, a chained
// setter's reference to a temporary, a temporary's start, a loop of them. Run
// under the address sanitizer, a temporary destroyed twice would show here.
eng::Task<void> AwaitTemporaries(std::function<eng::TweenHandle(float)> make, Log* log) {
    bool done = co_await make(0.1f);
    log->push_back(At(done ? "value" : "value ended"));
    done = co_await make(0.1f).SetDelay(0.1f);
    log->push_back(At(done ? "chained" : "chained ended"));
    // Only the start is awaited here, so this tween goes on running beside the first ones of the
    // loop below.
    done = co_await make(0.1f).SetDelay(0.1f).AwaitStart();
    log->push_back(At(done ? "started" : "never started"));
    for (const float d : std::array<float, 2>{0.05f, 0.05f}) co_await make(d);
    log->push_back(At("loop"));
}

TEST_F(TweenAwaitTest, TemporariesAreAwaitedLikeNamedHandles) {
    // Declared before the task, because the lambda inside the task refers to it and locals are
    // destroyed in reverse order.
    std::vector<eng::TweenHandle> made;
    auto task = AwaitTemporaries(
        [&](float duration) {
            made.push_back(TweenValue(value + 1, duration));
            return made.back();
        },
        &log);
    E().RunFrames(40);
    EXPECT_TRUE(task.IsDone());
    // Each tween counts from the frame that resumed the task: 6 frames, then 6 of delay and 6 of
    // movement, then 6 of delay, then two tweens of 3 frames each. The third tween also ends on
    // frame 30, so 40 frames finish them all.
    EXPECT_THAT(log, ElementsAre("value@6", "chained@18", "started@24", "loop@30"));
    for (const eng::TweenHandle& h : made) EXPECT_TRUE(h.IsComplete());
}

} // namespace
