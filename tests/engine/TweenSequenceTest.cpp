// Sequences: steps of parallel tweens, intervals, callbacks, insertion, loops,
// one long frame, and stopping.
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "engine/Errors.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenManager.h"
#include "support/EngineFixture.h"

using ::testing::ElementsAre;

namespace {

// Move and Note give the building blocks: a tween over a float and a callback that records its
// name and frame. The tests then compare the recorded events in order, which pins down both the
// time of a step and its place among others on the same frame.
class TweenSequenceTest : public dktest::EngineTest {
protected:
    // Linear, so that values at given frames are easy to state.
    eng::TweenHandle Move(float& v, float end, float duration) {
        // The tween keeps only this address, so the float passed in must live as long as the tween
        // may still run.
        float* p = &v;
        return eng::Tweens()
            .To([p] { return *p; }, [p](float x) { *p = x; }, end, duration)
            .SetEase(eng::Ease::Linear);
    }
    std::function<void()> Note(std::string what) {
        // The name is copied into the callback, as it runs long after Note has returned. Events
        // carry the frame on which they fired, such as \"mid@18\".
        return [this, what] { events.push_back(what + "@" + std::to_string(E().Clock().FrameCount())); };
    }

    float x = 0, y = 0;
    std::vector<std::string> events;
};

TEST_F(TweenSequenceTest, StepsPlayInOrderAndJoinedTweensTogether) {
    auto seq = eng::Tweens().Sequence();
    // A step lasts as long as its longest tween: x needs 6 frames but y needs 12, so the interval
    // runs from frame 12 to 18 and the last step from 18 to 24.
    seq.Append(Move(x, 1, 0.1f))
        .Join(Move(y, 2, 0.2f))
        .AppendInterval(0.1f)
        .AppendCallback(Note("mid"))
        .Append(Move(x, 0, 0.1f).OnStart(Note("back")));
    seq.OnComplete(Note("done"));
    EXPECT_EQ(E().Tweens().ActiveCount(), 1u) << "the tweens inside belong to the sequence";

    E().RunFrames(6);
    EXPECT_EQ(x, 1);
    // Frame 6 is halfway through the 0.2 s of y, and half of 2 is 1.
    EXPECT_NEAR(y, 1, 1e-4f);
    E().RunFrames(6);
    EXPECT_EQ(y, 2);
    EXPECT_EQ(x, 1) << "the last step waits for its turn";
    E().RunFrames(12);
    EXPECT_EQ(x, 0);
    EXPECT_TRUE(seq.IsComplete());
    EXPECT_THAT(events, ElementsAre("mid@18", "back@18", "done@24"));
}

TEST_F(TweenSequenceTest, OneHugeFramePassesEveryStepInOrder) {
    float z = 0, w = 0;
    // On the sequence's own timeline \"a\" falls at 0.3 s, the second step ends at 0.6 s, the
    // interval at 1.6 s and the inner sequence at 1.9 s. The inserted tweens end at 1.2 s, within
    // the interval, and at 1.75 s, while the inner sequence plays.
    auto inner = eng::Tweens().Sequence();
    inner.Append(Move(x, 5, 0.3f)).AppendCallback(Note("inner"));
    inner.OnStart(Note("inner-start"));
    auto seq = eng::Tweens().Sequence();
    seq.Append(Move(x, 1, 0.3f).OnComplete(Note("a-end")))
        .AppendCallback(Note("a"))
        .Append(Move(x, 1, 0.3f).SetRelative().OnStart(Note("b-start")).OnComplete([this] {
            // The relative end is taken from x when this step starts, after the first tween has
            // put it at 1, so the result is 1 + 1 = 2 even when both steps pass in one go.
            events.push_back("b-end x=" + std::to_string(static_cast<int>(x)));
        }))
        .Join(Move(y, 3, 0.3f))
        .AppendInterval(1)
        .Append(inner)
        .AppendCallback(Note("c"))
        // These span several steps and end between other steps' events.
        .Insert(0, Move(w, 1, 1.2f).OnComplete(Note("long-end-1.2")))
        .Insert(0, Move(z, 1, 1.75f).OnComplete(Note("long-end-1.75")));
    seq.OnComplete(Note("done"));
    E().Step();
    events.clear();
    // Moves the tweens on without running a frame, so the frame count stays at 1 in every event
    // below. Ten seconds are far more than the 1.9 s of the sequence.
    E().Tweens().Advance(10, 10);
    EXPECT_EQ(x, 5);
    EXPECT_EQ(y, 3);
    EXPECT_TRUE(seq.IsComplete());
    EXPECT_EQ(z, 1);
    EXPECT_EQ(w, 1);
    // Events must follow the timeline and not the order in which the steps were added: the two
    // inserted tweens were added last but report between other steps.
    EXPECT_THAT(events, ElementsAre("a-end@1", "a@1", "b-start@1", "b-end x=2", "long-end-1.2@1", "inner-start@1",
                                    "long-end-1.75@1", "inner@1", "c@1", "done@1"));
}

TEST_F(TweenSequenceTest, InsertPlacesTweensAndCallbacksAtTheirOwnTime) {
    auto seq = eng::Tweens().Sequence();
    // Insert takes a time from the sequence's start: y begins at 0.05 s, frame 3, while x is still
    // moving, and the call at 0.15 s falls on frame 9. The sequence keeps its length of 0.2 s, 12
    // frames.
    seq.Append(Move(x, 1, 0.2f))
        .Insert(0.05f, Move(y, 1, 0.1f).OnStart(Note("y")))
        .InsertCallback(0.15f, Note("call"));
    E().RunFrames(12);
    EXPECT_THAT(events, ElementsAre("y@3", "call@9"));
    EXPECT_EQ(y, 1);
    EXPECT_TRUE(seq.IsComplete());
}

TEST_F(TweenSequenceTest, LoopsRestartOrPlayBackwards) {
    auto restart = eng::Tweens().Sequence();
    restart.Append(Move(x, 1, 0.1f)).AppendCallback(Note("r"));
    restart.SetLoops(2);
    auto yoyo = eng::Tweens().Sequence();
    yoyo.Append(Move(y, 1, 0.1f)).AppendCallback(Note("y"));
    // The delay passes once, before the first loop. Going up takes frames 6 to 12 and coming back
    // 12 to 18, so frames 9 and 15 both show the middle.
    yoyo.SetLoops(2, eng::LoopType::Yoyo).SetDelay(0.1f).OnStart(Note("yoyo-start"));

    E().RunFrames(9);
    EXPECT_NEAR(x, 0.5f, 1e-4f) << "second loop from the start again";
    EXPECT_NEAR(y, 0.5f, 1e-4f) << "after its delay, on the way up";
    E().RunFrames(3);
    EXPECT_EQ(x, 1);
    E().RunFrames(3);
    EXPECT_NEAR(y, 0.5f, 1e-4f) << "on the way back";
    E().RunFrames(3);
    EXPECT_EQ(y, 0);
    EXPECT_TRUE(yoyo.IsComplete());
    // Callbacks fire when played forwards, once per loop.
    EXPECT_THAT(events, ElementsAre("r@6", "yoyo-start@6", "r@12", "y@12"));
}

TEST_F(TweenSequenceTest, KillStopsEverythingAndCompleteFinishesEverything) {
    auto& holder = E().Scenes().Adopt(std::make_unique<eng::Scene>("Test"), eng::LoadMode::Additive).CreateRoot("Banner");
    auto second = Move(y, 1, 0.1f);
    auto seq = eng::Tweens().Sequence();
    seq.Append(Move(x, 1, 0.2f)).Append(second).AppendCallback(Note("end"));
    seq.SetTarget(holder);
    E().RunFrames(3);
    const float where = x;
    // The whole sequence counts as one: the tweens inside it are not counted on their own.
    EXPECT_EQ(E().Tweens().KillByTarget(holder), 1);
    E().RunFrames(30);
    EXPECT_EQ(x, where);
    EXPECT_EQ(y, 0);
    EXPECT_FALSE(second.IsActive());
    // The second step was still waiting when the sequence was killed, so its handle is ended
    // without ever having started.
    EXPECT_FALSE(second.HasStarted());
    EXPECT_TRUE(events.empty());

    x = y = 0;
    auto again = eng::Tweens().Sequence();
    again.Append(Move(x, 1, 0.2f).OnComplete(Note("x"))).Append(Move(y, 1, 0.1f)).AppendCallback(Note("end"));
    again.OnComplete(Note("done"));
    E().Step();
    // Every step is finished within this call: the tweens reach their ends and the callbacks fire
    // in timeline order, all on frame 34 (3 + 30 + 1).
    again.Complete();
    EXPECT_EQ(x, 1);
    EXPECT_EQ(y, 1);
    EXPECT_THAT(events, ElementsAre("x@34", "end@34", "done@34"));
}

TEST_F(TweenSequenceTest, ACallbackThatKillsItsSequenceEndsIt) {
    auto seq = eng::Tweens().Sequence();
    // The callback reaches the sequence through the local handle by reference. It runs in the
    // middle of a long advance, so the sequence has to notice the kill before its next step:
    // neither the callback at the same moment nor the move of y may follow.
    seq.Append(Move(x, 1, 0.1f)).AppendCallback([&] { seq.Kill(); }).AppendCallback(Note("after")).Append(
        Move(y, 1, 0.1f));
    E().Step();
    E().Tweens().Advance(10, 10);
    EXPECT_EQ(x, 1);
    EXPECT_EQ(y, 0);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(seq.IsActive());
    // A killed sequence is neither active nor complete, even though part of it has played to its
    // end.
    EXPECT_FALSE(seq.IsComplete());
}

TEST_F(TweenSequenceTest, ATweenWhoseTargetDiedIsSkipped) {
    auto& node = E().Scenes().Adopt(std::make_unique<eng::Scene>("Test"), eng::LoadMode::Additive).CreateRoot("Gone");
    float z = 0;
    int zSets = 0;
    auto seq = eng::Tweens().Sequence();
    seq.Append(Move(x, 1, 0.1f))
        .Append(eng::Tweens().To([&] { return z; }, [&](float v) { z = v; ++zSets; }, 1.0f, 0.1f).SetTarget(node))
        .Append(Move(y, 1, 0.1f));
    // The node goes at the end of frame 1, long before the second step is due on frame 6. The
    // setter must then never run, while the 18 frames still carry the third step to its end.
    node.Destroy();
    E().RunFrames(18);
    EXPECT_EQ(zSets, 0);
    EXPECT_EQ(y, 1);
    EXPECT_TRUE(seq.IsComplete());
}

TEST_F(TweenSequenceTest, MisuseRaisesClearErrors) {
    auto running = Move(x, 1, 1);
    E().Step();
    auto seq = eng::Tweens().Sequence();
    // A refused tween leaves the sequence as it was: further steps can still be added below.
    EXPECT_THROW(seq.Append(running), eng::EngineError) << "already started";
    EXPECT_THROW(seq.Append(Move(y, 1, 1).SetLoops(-1)), eng::EngineError) << "never ends";
    EXPECT_THROW(seq.SetEase(eng::Ease::Linear), eng::EngineError);
    auto nested = Move(y, 1, 1);
    seq.Append(nested);
    EXPECT_THROW(nested.Kill(), eng::EngineError) << "the sequence controls it";
    EXPECT_THROW(nested.SetDelay(1), eng::EngineError);
    // Steps can be added only until the sequence starts, and this frame starts it.
    E().Step();
    EXPECT_THROW(seq.Append(Move(y, 1, 1)), eng::EngineError) << "already playing";
}

} // namespace
