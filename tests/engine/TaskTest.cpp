// Awaitable tasks: eager start, waits, all-of, error logging, owner cancellation.
#include <gmock/gmock.h>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/task/Scheduler.h"
#include "engine/time/Time.h"
#include "support/EngineFixture.h"

namespace {

using eng::Task;

class TaskTest : public dktest::EngineTest {};

// Never waits, so it has already finished when the call returns.
Task<int> Answer() { co_return 42; }

// The coroutine keeps the reference and not a copy, so the vector must outlive the task; the test
// declares it first for that reason.
Task<void> Steps(std::vector<std::string>& out) {
    out.push_back("start");
    co_await eng::NextFrame();
    out.push_back("frame");
    co_await eng::WaitSeconds(0.3);
    out.push_back("seconds");
    // Reached in the same frame the wait above ends in, so a single Step adds both "seconds" and
    // "end of frame".
    co_await eng::EndOfFrame();
    out.push_back("end of frame");
}

TEST_F(TaskTest, StartsEagerlyAndResumesOnLaterFrames) {
    std::vector<std::string> out;
    Task<void> t = Steps(out);
    EXPECT_THAT(out, ::testing::ElementsAre("start"));
    E().Step();
    EXPECT_THAT(out, ::testing::ElementsAre("start", "frame"));
    // 0.3 s counted from frame 1 is reached on frame 19 (18 steps of 1/60 s), not before.
    E().RunFrames(17);
    EXPECT_EQ(out.size(), 2u);
    E().Step();
    EXPECT_THAT(out, ::testing::ElementsAre("start", "frame", "seconds", "end of frame"));
    EXPECT_TRUE(t.IsDone());
}

TEST_F(TaskTest, AwaitingAFinishedTaskContinuesAtOnce) {
    // Gives 42 + 1 = 43 with no Step in between: awaiting a task that is already done must not
    // cost a frame.
    auto outer = []() -> Task<int> { co_return (co_await Answer()) + 1; };
    Task<int> t = outer();
    ASSERT_TRUE(t.IsDone());
    EXPECT_EQ(t.Result(), 43);
}

TEST_F(TaskTest, UnscaledWaitRunsUnderTimeScaleZero) {
    bool scaled = false, unscaled = false;
    // Captures nothing and takes the flag as a parameter, since parameters are kept in the
    // coroutine's own frame while captures stay in the lambda object.
    auto wait = [](bool& flag, bool unscaledTime) -> Task<void> {
        co_await eng::WaitSeconds(0.1, unscaledTime);
        flag = true;
    };
    E().Clock().SetTimeScale(0);
    Task<void> a = wait(scaled, false), b = wait(unscaled, true);
    // Ten frames of 1/60 s make about 0.167 s, enough for the 0.1 s wait on unscaled time, while
    // scaled time stands still.
    E().RunFrames(10);
    EXPECT_TRUE(unscaled);
    EXPECT_FALSE(scaled);
}

TEST_F(TaskTest, ConditionIsTestedOncePerFrame) {
    int tests = 0;
    bool open = false;
    // The body reaches its captures through this lambda object, so `gate` has to outlive the task
    // it returns.
    auto gate = [&]() -> Task<void> {
        co_await eng::WaitUntil([&] { ++tests; return open; });
    };
    Task<void> t = gate();
    E().RunFrames(3);
    EXPECT_EQ(tests, 4); // once at the wait, then once per frame
    // Setting the flag wakes nothing by itself; the next frame's test finds it true.
    open = true;
    E().Step();
    EXPECT_TRUE(t.IsDone());
}

TEST_F(TaskTest, WhenAllWaitsForEveryTaskAndRethrowsTheFirstError) {
    auto after = [](double s, bool fail) -> Task<void> {
        co_await eng::WaitSeconds(s);
        if (fail) throw std::runtime_error("boom");
    };
    std::vector<Task<void>> tasks;
    tasks.push_back(after(0.1, true));
    tasks.push_back(after(0.5, false));
    Task<void> all = eng::WhenAll(std::move(tasks));
    // The first task has thrown by now, at 0.1 s, but the error is held back until the one that
    // needs 0.5 s is done.
    E().RunSeconds(0.2);
    EXPECT_FALSE(all.IsDone()) << "still waiting for the slower task";
    E().RunSeconds(0.4);
    ASSERT_TRUE(all.IsDone());
    EXPECT_THROW(all.Result(), std::runtime_error);
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 0) << "an awaited error is not logged";
}

TEST_F(TaskTest, AnErrorNobodyAwaitsIsLogged) {
    auto failing = []() -> Task<void> {
        // Moves the throw into a later frame, out of the call that starts the task.
        co_await eng::NextFrame();
        throw std::runtime_error("lost flow");
    };
    (void)failing(); // fire and forget
    // The returned Task was dropped at once, yet the flow must still run on to its throw: letting
    // go of the handle does not cancel it.
    E().Step();
    EXPECT_EQ(log.Count(eng::LogLevel::Error, "lost flow"), 1);
}

class Owner : public eng::Component {};

TEST_F(TaskTest, TaskTiedToADestroyedComponentIsNeverResumed) {
    auto& scene = E().Scenes().Adopt(std::make_unique<eng::Scene>("S"), eng::LoadMode::Additive);
    auto& owner = scene.CreateRoot("Owner").AddComponent<Owner>();
    int resumed = 0;
    bool guardRan = false;
    auto inner = [&]() -> Task<void> {
        // The untied flow is still inside its one-second wait when the flag is checked, so only
        // the dropped frame can have set it.
        struct Guard { bool& flag; ~Guard() { flag = true; } } guard{guardRan};
        co_await eng::WaitSeconds(1);
        ++resumed;
    };
    auto outer = [&]() -> Task<void> {
        co_await inner();
        ++resumed;
    };
    Task<void> untied = outer();
    // Tying the outer task must cover the inner one it awaits as well, although only the outer was
    // handed over.
    owner.StartTask(outer());
    owner.GetNode().Destroy();
    E().Step();
    EXPECT_TRUE(guardRan) << "the dropped frame ran its clean-up";
    E().RunSeconds(2);
    // The untied flow counts once in `inner` and once in `outer`; a tied flow that still ran would
    // make it 4.
    EXPECT_EQ(resumed, 2) << "only the untied flow finished";
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 0);
}

TEST_F(TaskTest, OutsideAwaiterOfACancelledTaskGetsTaskCancelled) {
    auto& scene = E().Scenes().Adopt(std::make_unique<eng::Scene>("S"), eng::LoadMode::Additive);
    auto& owner = scene.CreateRoot("Owner").AddComponent<Owner>();
    auto slow = []() -> Task<void> { co_await eng::WaitSeconds(5); };
    Task<void> tied = slow();
    bool cancelledSeen = false;
    auto watcher = [&]() -> Task<void> {
        try {
            co_await tied;
        } catch (const eng::TaskCancelled&) {
            cancelledSeen = true;
        }
    };
    // Must start before the task is moved to the owner: by then the watcher is already waiting on
    // it and no longer needs the `tied` handle.
    Task<void> w = watcher();
    owner.StartTask(std::move(tied));
    // Removes only the component, where the test above destroys its whole node; either way the
    // task is cancelled by the next Step.
    owner.Destroy();
    E().Step();
    EXPECT_TRUE(cancelledSeen);
    EXPECT_TRUE(w.IsDone());
}

} // namespace
