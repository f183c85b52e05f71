// Property tweens: timing, easing, loops, relative ends, delay, clocks, stops,
// dead targets and callbacks that misbehave.
#include <gmock/gmock.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/Errors.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/task/Scheduler.h"
#include "engine/time/Time.h"
#include "engine/tween/NodeTweens.h"
#include "engine/tween/TweenManager.h"
#include "support/EngineFixture.h"

using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

// Tweens from TweenValue drive the member value, which tests also set by hand to choose where a
// tween starts. Nodes share one scene, made when the first is asked for.
class TweenTest : public dktest::EngineTest {
protected:
    eng::TweenHandle TweenValue(float end, float duration) {
        return eng::Tweens().To([this] { return value; }, [this](float v) { value = v; }, end, duration);
    }
    eng::Node& MakeNode(const std::string& name) {
        // Adopt takes over the scene, so the member is a plain pointer to something the engine
        // owns.
        if (!scene) scene = &E().Scenes().Adopt(std::make_unique<eng::Scene>("Test"), eng::LoadMode::Additive);
        return scene->CreateRoot(name);
    }
    std::uint64_t Frame() { return E().Clock().FrameCount(); }

    float value = 0;
    eng::Scene* scene = nullptr;
};

// Runs one action in its first Update, i.e. before that frame's tween phase.
class OnFirstUpdate : public eng::Component {
public:
    std::function<void()> action;

protected:
    void Update() override {
        // The action is moved out and cleared before it is called, so it runs only once, and the
        // member can be set again while it runs.
        if (action) std::exchange(action, nullptr)();
    }
};

TEST_F(TweenTest, ReachesItsEndAfterExactlyItsDuration) {
    auto tween = TweenValue(1, 0.3f);
    // A duration of 0.3 s is 18 frames of 1/60 s. Neither number is exact in binary, so the tween
    // must not need a 19th frame because of rounding.
    E().RunFrames(17);
    EXPECT_LT(value, 1);
    EXPECT_TRUE(tween.IsPlaying());
    E().Step();
    EXPECT_EQ(value, 1);
    EXPECT_TRUE(tween.IsComplete());
    EXPECT_FALSE(tween.IsActive());
    // A tween that ends leaves the manager's count on the same frame; its handle goes on
    // answering.
    EXPECT_EQ(E().Tweens().ActiveCount(), 0u);
}

eng::Task<void> MarkAfter(double seconds, std::uint64_t* frame) {
    co_await eng::WaitSeconds(seconds);
    *frame = eng::Clock().FrameCount();
}

TEST_F(TweenTest, TimeCountsFromTheFrameAfterCreationLikeAWait) {
    auto& node = MakeNode("Spawner");
    auto& spawner = node.AddComponent<OnFirstUpdate>();
    std::uint64_t created = 0, tweenDone = 0, waitDone = 0;
    // Declared outside the action because the task must outlive it: a dropped task would never
    // write its frame.
    eng::Task<void> wait;
    spawner.action = [&] {
        created = Frame();
        TweenValue(1, 0.3f).OnComplete([&] { tweenDone = Frame(); });
        wait = MarkAfter(0.3, &waitDone);
    };
    E().Step();
    EXPECT_EQ(value, 0) << "a tween made in an update does not move in that frame's tween phase";
    E().RunFrames(18);
    // Both are made in the update of frame 1 and count from frame 2, so both end on frame 19.
    EXPECT_EQ(tweenDone, created + 18);
    EXPECT_EQ(tweenDone, waitDone);
}

TEST_F(TweenTest, EasingsByNameLandOnTheirEnds) {
    struct Case {
        const char* name;
        float at;
        float expected;
    };
    // Each value is the curve at one inner point, for example 0.5 * 0.5 = 0.25 for InQuad. Back
    // and Elastic go below 0 or above 1 on the way, so eased values must not be clamped.
    const Case cases[] = {
        {"Linear", 0.25f, 0.25f},       {"InSine", 0.5f, 0.2928932f},     {"OutSine", 0.5f, 0.7071068f},
        {"InOutSine", 0.25f, 0.1464466f}, {"InQuad", 0.5f, 0.25f},        {"OutQuad", 0.5f, 0.75f},
        {"InOutQuad", 0.25f, 0.125f},   {"InCubic", 0.5f, 0.125f},        {"OutCubic", 0.5f, 0.875f},
        {"InOutCubic", 0.75f, 0.9375f}, {"InQuart", 0.5f, 0.0625f},       {"OutQuart", 0.5f, 0.9375f},
        {"InOutQuart", 0.25f, 0.03125f}, {"InQuint", 0.5f, 0.03125f},     {"OutQuint", 0.5f, 0.96875f},
        {"InOutQuint", 0.75f, 0.984375f}, {"InExpo", 0.5f, 0.03125f},     {"OutExpo", 0.5f, 0.96875f},
        {"InOutExpo", 0.5f, 0.5f},      {"InCirc", 0.6f, 0.2f},           {"OutCirc", 0.4f, 0.8f},
        {"InOutCirc", 0.5f, 0.5f},      {"InBack", 0.5f, -0.0876975f},    {"OutBack", 0.5f, 1.0876975f},
        {"InOutBack", 0.5f, 0.5f},      {"InElastic", 0.5f, -0.015625f},  {"OutElastic", 0.5f, 1.015625f},
        {"InOutElastic", 0.5f, 0.5f},   {"InBounce", 0.5f, 0.234375f},    {"OutBounce", 0.5f, 0.765625f},
        {"InOutBounce", 0.25f, 0.1171875f},
    };
    std::vector<eng::TweenHandle> tweens;
    // From 3.3 to 0.7, start + (end - start) misses 0.7 in float: the end must be set exactly.
    std::vector<float> values(std::size(cases), 3.3f);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        const eng::Ease ease = eng::EaseFromName(cases[i].name);
        EXPECT_EQ(eng::EaseName(ease), cases[i].name);
        // The ends must be exact, which the plain formulas do not always give: for InExpo, 2^(10t
        // - 10) is about 0.001 at t = 0.
        EXPECT_EQ(eng::EaseValue(ease, 0), 0);
        EXPECT_EQ(eng::EaseValue(ease, 1), 1);
        EXPECT_NEAR(eng::EaseValue(ease, cases[i].at), cases[i].expected, 1e-5f);
        // Points into a vector that already has its full size. Growing it while the tweens run
        // would leave them with dead pointers.
        float* v = &values[i];
        tweens.push_back(eng::Tweens()
                             .To([v] { return *v; }, [v](float x) { *v = x; }, 0.7f, 0.1f)
                             .SetEase(cases[i].name));
    }
    E().RunFrames(6);
    for (std::size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(values[i], 0.7f) << cases[i].name;
}

TEST_F(TweenTest, DefaultEasingIsOutQuadAndUnknownNamesAreRejected) {
    TweenValue(1, 0.3f);
    E().RunFrames(9);
    // Frame 9 is half of 18, and OutQuad at 0.5 gives 1 - 0.5 * 0.5 = 0.75.
    EXPECT_NEAR(value, 0.75f, 1e-5f);
    try {
        eng::EaseFromName("OutQaud");
        FAIL() << "an unknown easing must raise";
    } catch (const eng::EngineError& e) {
        // The message has to quote the name that was asked for and also mention a valid one, so
        // that a typing error is easy to spot.
        EXPECT_THAT(e.what(), HasSubstr("\"OutQaud\""));
        EXPECT_THAT(e.what(), HasSubstr("OutQuad"));
    }
    // FindEase reports an unknown name with an empty result, where EaseFromName throws.
    EXPECT_FALSE(eng::FindEase("linear").has_value()) << "names are case-sensitive, as in scene files";
}

TEST_F(TweenTest, YoyoLegsGoUpAndDownAndEndWhereTheyStarted) {
    std::vector<float> seen;
    auto tween = TweenValue(0.1f, 0.1f).SetEase(eng::Ease::Linear).SetLoops(4, eng::LoopType::Yoyo);
    for (int leg = 0; leg < 4; ++leg) {
        // A leg is 6 frames, so each sample is taken in its middle. Up or down, that is half of
        // 0.1, and four legs, an even number, end back at 0.
        E().RunFrames(3);
        seen.push_back(value);
        E().RunFrames(3);
    }
    for (float v : seen) EXPECT_NEAR(v, 0.05f, 1e-4f);
    EXPECT_EQ(value, 0);
    EXPECT_TRUE(tween.IsComplete());

    value = 0;
    auto restart = TweenValue(1, 0.1f).SetEase(eng::Ease::Linear).SetLoops(2);
    E().RunFrames(9);
    EXPECT_NEAR(value, 0.5f, 1e-4f) << "the second loop starts over";
    E().RunFrames(3);
    EXPECT_EQ(value, 1);
    EXPECT_TRUE(restart.IsComplete());
}

TEST_F(TweenTest, DelayedTweenStartsFromTheValueAtItsStart) {
    value = 5;
    std::uint64_t startFrame = 0;
    // The delay lasts 30 frames and the movement 15. The relative end is worked out only when the
    // delay is over: 10 + 3 = 13, not 5 + 3 = 8.
    auto tween = TweenValue(3, 0.25f).SetRelative().SetDelay(0.5f).OnStart([&] { startFrame = Frame(); });
    E().RunFrames(10);
    EXPECT_TRUE(tween.IsActive());
    EXPECT_FALSE(tween.IsPlaying()) << "still in its delay";
    value = 10; // changed during the delay: the tween starts from here
    // With the 10 frames before it this makes 29, one short of the start.
    E().RunFrames(19);
    EXPECT_EQ(startFrame, 0u);
    E().Step();
    EXPECT_EQ(startFrame, 30u);
    EXPECT_NEAR(value, 10, 1e-4f) << "the start frame shows the start value (no time left over)";
    E().RunFrames(14);
    EXPECT_LT(value, 13);
    E().Step();
    EXPECT_EQ(value, 13);
    EXPECT_TRUE(tween.IsComplete());
}

TEST_F(TweenTest, FromToStartsAtTheGivenValue) {
    value = 9;
    // There is no getter: the tween starts from the given 2, whatever value holds. Halfway to 4 it
    // shows 3, with nothing left of the 9.
    eng::Tweens().FromTo<float>([this](float v) { value = v; }, 2, 4, 0.1f).SetEase(eng::Ease::Linear);
    E().RunFrames(3);
    EXPECT_NEAR(value, 3, 1e-4f);
}

TEST_F(TweenTest, KillLeavesTheValueAndCompleteJumpsToTheFinalOne) {
    int completions = 0;
    auto killed = TweenValue(1, 0.3f).OnComplete([&] { ++completions; });
    E().RunFrames(5);
    const float where = value;
    killed.Kill();
    E().RunFrames(30);
    EXPECT_EQ(value, where);
    EXPECT_FALSE(killed.IsActive());
    EXPECT_FALSE(killed.IsComplete());
    EXPECT_EQ(completions, 0);

    // Final value after all loops: an even yoyo count ends at the start.
    struct Case {
        int loops;
        float expected;
    };
    for (const Case c : {Case{2, 4.0f}, Case{3, 6.0f}}) {
        value = 4;
        // The relative tween goes from 4 to 6. Two legs lead back to 4, while three end on the way
        // up at 6.
        auto tween = TweenValue(2, 0.3f).SetRelative().SetLoops(c.loops, eng::LoopType::Yoyo).OnComplete([&] {
            ++completions;
        });
        E().RunFrames(2);
        tween.Complete();
        EXPECT_EQ(value, c.expected) << c.loops << " loops";
        // The second call finds the tween ended and does nothing, so its callback is not counted
        // twice.
        tween.Complete();
    }
    EXPECT_EQ(completions, 2) << "once per tween";

    // Completing during the delay starts it first: relative ends still count.
    value = 1;
    std::vector<std::string> events;
    auto waiting = TweenValue(1, 0.3f).SetRelative().SetDelay(1);
    waiting.OnStart([&] { events.push_back("start"); }).OnComplete([&] { events.push_back("complete"); });
    // No frame has run yet, so this call itself has to read the start value 1, report the start,
    // and then jump to 1 + 1 = 2.
    waiting.Complete();
    EXPECT_EQ(value, 2);
    EXPECT_THAT(events, ElementsAre("start", "complete"));
}

TEST_F(TweenTest, StopByTargetTouchesOnlyThatTarget) {
    auto& a = MakeNode("A");
    auto& b = MakeNode("B");
    auto& pin = MakeNode("Pin");
    auto& body = pin.CreateChild("Body");
    eng::TweenLocalX(a, 5, 1);
    eng::TweenLocalScale(a, {2, 2, 2}, 1);
    eng::TweenLocalX(b, 5, 1);
    // The pin case: the body moves, the pin is the identity.
    eng::TweenLocalY(body, 10, 0.15f).SetLoops(2, eng::LoopType::Yoyo).SetTarget(pin);
    E().RunFrames(3);
    EXPECT_EQ(E().Tweens().CountByTarget(a), 2u);
    EXPECT_EQ(E().Tweens().CountByTarget(body), 0u);

    EXPECT_EQ(E().Tweens().KillByTarget(a), 2);
    const eng::Vec3 aWhere = a.LocalPosition();
    EXPECT_EQ(E().Tweens().CompleteByTarget(pin), 1);
    EXPECT_EQ(body.LocalPosition().y, 0) << "two yoyo legs end where they began";
    E().RunFrames(3);
    EXPECT_EQ(a.LocalPosition(), aWhere);
    EXPECT_GT(b.LocalPosition().x, 0);
    // Only the tween of b is left: the two of a were killed and that of the body was completed.
    EXPECT_EQ(E().Tweens().ActiveCount(), 1u);
}

TEST_F(TweenTest, UnscaledTweensRunWhileTimeStandsStill) {
    E().Clock().SetTimeScale(0);
    float scaled = 0;
    bool called = false;
    eng::Tweens().To([&] { return scaled; }, [&](float v) { scaled = v; }, 1.0f, 0.3f);
    auto unscaled = TweenValue(1, 0.3f).SetUnscaled();
    // The last argument puts the call on unscaled time. Without it, it would wait for ever at a
    // time scale of 0.
    eng::Tweens().DelayedCall(0.3f, [&] { called = true; }, true);
    E().RunFrames(17);
    EXPECT_FALSE(called);
    E().Step();
    EXPECT_EQ(value, 1);
    EXPECT_TRUE(called);
    EXPECT_EQ(scaled, 0);
    // Standing time does not end a tween; it stays active and would go on once the scale is
    // raised.
    EXPECT_EQ(E().Tweens().ActiveCount(), 1u) << "the scaled tween waits for time";
}

TEST_F(TweenTest, DeadTargetEndsItsTweensSilently) {
    auto& node = MakeNode("Doomed");
    int sets = 0;
    bool completed = false;
    float x = 0;
    auto tween = eng::Tweens()
                     .To([&] { return x; }, [&](float v) { x = v; ++sets; }, 1.0f, 0.5f)
                     .SetTarget(node)
                     .OnComplete([&] { completed = true; });
    E().RunFrames(2);
    node.Destroy(); // gone at the end of this frame
    E().Step();
    // Counted after the frame in which the node still existed, since the tween may have moved in
    // it. The 40 frames that follow would be enough to finish the 30-frame tween if it were still
    // running.
    const int setsBefore = sets;
    E().RunFrames(40);
    EXPECT_EQ(sets, setsBefore);
    EXPECT_FALSE(completed);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(E().Tweens().ActiveCount(), 0u);
}

TEST_F(TweenTest, AThrowingCallbackIsLoggedAndTheFrameGoesOn) {
    bool secondDone = false;
    // The exception must be caught around this one callback: the second tween, due on the same
    // frame, still has to complete.
    TweenValue(1, 0.1f).OnComplete([] { throw std::runtime_error("boom"); });
    float other = 0;
    eng::Tweens().To([&] { return other; }, [&](float v) { other = v; }, 1.0f, 0.1f).OnComplete([&] {
        secondDone = true;
    });
    E().RunFrames(6);
    EXPECT_EQ(value, 1);
    EXPECT_TRUE(secondDone);
    EXPECT_EQ(log.Count(eng::LogLevel::Error, "boom"), 1);

    // A failing setter stops only its own tween.
    auto failing = eng::Tweens().To<float>([] { return 0.0f; }, [](float) { throw eng::EngineError("bad set"); }, 1,
                                           0.1f);
    E().Step();
    EXPECT_FALSE(failing.IsActive());
    // One entry only: the tween is dropped at the first failure and does not try its setter again
    // on later frames.
    EXPECT_EQ(log.Count(eng::LogLevel::Error, "bad set"), 1);
}

TEST_F(TweenTest, CallbacksMayKillAndCreateTweensMidFrame) {
    // The first tween's start callback kills itself, kills a later one and
    // makes a new one; the manager carries on through its list.
    float later = 0, made = 0;
    int laterSets = 0;
    // Declared before the tweens are made, because the start callback refers to all three by
    // reference and runs only in the next frame.
    eng::TweenHandle self, victim, created;
    self = TweenValue(1, 0.2f).OnStart([&] {
        self.Kill();
        victim.Kill();
        created = eng::Tweens().To([&] { return made; }, [&](float v) { made = v; }, 1.0f, 0.2f);
    });
    victim = eng::Tweens().To([&] { return later; }, [&](float v) { later = v; ++laterSets; }, 1.0f, 0.2f);
    E().Step();
    // The start callback runs before the first value is set, so a kill there means the setter is
    // never called.
    EXPECT_EQ(value, 0) << "killed in its start callback: no value shown";
    EXPECT_EQ(laterSets, 0);
    EXPECT_EQ(made, 0) << "created mid-frame: moves from the next frame";
    E().RunFrames(12);
    EXPECT_EQ(made, 1);

    // Completing itself from its own start callback: one completion, at the end value.
    int completions = 0;
    eng::TweenHandle jumper;
    value = 0;
    // The tween would take a second, but its start callback completes it on the first frame. The
    // update that called the callback must then notice that the tween has ended and neither move
    // it further nor complete it again.
    jumper = TweenValue(3, 1).OnStart([&] { jumper.Complete(); }).OnComplete([&] {
        ++completions;
        jumper.Kill(); // already completing: ignored
    });
    E().Step();
    EXPECT_EQ(value, 3);
    EXPECT_EQ(completions, 1);
    // Kill from within the completion callback must not turn a completed tween into a killed one.
    EXPECT_TRUE(jumper.IsComplete());
}

TEST_F(TweenTest, RotationsTurnTheShortWayAndEndOnTheGivenAngle) {
    struct Case {
        float from, to, midway;
    };
    // The turn is cut to at most half a circle. From 350 to 10 it is +20, so the middle is 360;
    // from -170 to 170 it is -20, with -180 in the middle. Exactly half a circle turns upwards.
    for (const Case c : {Case{350, 10, 360}, Case{-170, 170, -180}, Case{0, 180, 90}, Case{10, 10, 10}}) {
        // Lives for one pass of the loop only, which is enough because the 12 frames below finish
        // the tween that refers to it.
        float angle = c.from;
        eng::Tweens()
            .RotateTo([&] { return angle; }, [&](float v) { angle = v; }, c.to, 0.2f)
            .SetEase(eng::Ease::Linear);
        E().RunFrames(6);
        EXPECT_NEAR(angle, c.midway, 1e-3f) << c.from << " -> " << c.to;
        E().RunFrames(6);
        // On the way the angle may leave the usual range: 350 + 20 would end at 370. The last
        // frame sets the angle that was asked for, 10.
        EXPECT_EQ(angle, c.to);
    }
}

TEST_F(TweenTest, JumpHopsAlongTheWay) {
    auto& node = MakeNode("Drop");
    // Two hops of height 1 in one second: each takes 30 frames, with its top after 15. The way
    // along x is even, so a quarter of the time gives a quarter of 2.
    eng::TweenLocalJump(node, {2, 0, 0}, 1, 2, 1).SetEase(eng::Ease::Linear);
    E().RunFrames(15); // a quarter: top of the first hop
    EXPECT_NEAR(node.LocalPosition().x, 0.5f, 1e-3f);
    EXPECT_NEAR(node.LocalPosition().y, 1, 1e-3f);
    E().RunFrames(15); // half: landing between hops
    EXPECT_NEAR(node.LocalPosition().y, 0, 1e-3f);
    E().RunFrames(30);
    // An exact comparison: the last frame sets the given end, with no remainder of the hop left in
    // y.
    EXPECT_EQ(node.LocalPosition(), (eng::Vec3{2, 0, 0}));
}

TEST_F(TweenTest, MisuseRaisesClearErrors) {
    EXPECT_THROW(TweenValue(1, -1), eng::EngineError);
    // Zero loops are refused.
    EXPECT_THROW(TweenValue(1, 1).SetLoops(0), eng::EngineError);
    // A delayed call has no value to ease, so setting an easing is an error and not silently
    // ignored.
    EXPECT_THROW(eng::Tweens().DelayedCall(1, [] {}).SetEase(eng::Ease::Linear), eng::EngineError);
    // The 0 is the number of hops; at least one is needed.
    EXPECT_THROW(eng::Tweens().JumpTo([] { return eng::Vec3{}; }, [](eng::Vec3) {}, {}, 1, 0, 1), eng::EngineError);
    auto running = TweenValue(1, 1);
    E().Step();
    // Delay and relative end take effect when a tween starts, so setting them on a running one
    // raises an error.
    EXPECT_THROW(running.SetDelay(1), eng::EngineError);
    EXPECT_THROW(running.SetRelative(), eng::EngineError);
}

TEST_F(TweenTest, HandlesStaySafeAfterTheTweenEnded) {
    auto tween = TweenValue(1, 0.1f);
    E().RunFrames(6);
    // An ended tween accepts the same setters without an error and without effect. Code that holds
    // a handle need not check first whether its tween is still there.
    tween.SetDelay(3).SetLoops(2).SetEase(eng::Ease::InBack).OnComplete([] { FAIL() << "ended tweens call nothing"; });
    tween.Kill();
    tween.Complete();
    // Kill after the end does not take back the completion.
    EXPECT_TRUE(tween.IsComplete());
    EXPECT_FALSE(tween.IsActive());

    eng::TweenHandle empty;
    // An empty handle behaves like an ended one: calls can be chained on it and do nothing, but it
    // never counts as complete.
    empty.SetDelay(1).Kill();
    EXPECT_FALSE(empty.IsActive());
    EXPECT_FALSE(empty.IsComplete());
}

} // namespace
