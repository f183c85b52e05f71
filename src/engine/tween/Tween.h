#pragma once
// Base of every tween: timing (delay, duration, loops), target identity,
// callbacks, awaiters and play state. The manager drives top-level tweens; a
// sequence drives the tweens placed in it. docs/tweens.md states the rules.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/time/Time.h"
#include "engine/tween/Ease.h"

namespace eng {

namespace detail {
struct WaitSlot;
}

enum class LoopType : std::uint8_t { Restart, Yoyo };


class SequenceTween;
class TweenManager;

class Tween {
public:
    using Callback = std::function<void()>;

    virtual ~Tween();
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    // --- settings. Delay, loops and relative ends must be set before the tween
    // starts; a tween inside a sequence takes its timing from the sequence.
    void SetEase(Ease ease);
    void SetDelay(double seconds);
    // count -1 loops for ever; otherwise at least 1.
    void SetLoops(int count, LoopType type);
    void SetRelative(bool relative);
    void SetUnscaled(bool unscaled);
    // The identity used by stop-by-target; its death ends the tween silently.
    void SetTarget(const Object& target);
    // Callbacks add up and run in the order given.
    void AddStartCallback(Callback callback);
    void AddCompleteCallback(Callback callback);

    // --- control (top-level tweens only; a sequence controls its own tweens)
    // Ends the tween; `complete` jumps to the final value and runs completion.
    void Stop(bool complete);
    void SetPaused(bool paused);

    // --- queries
    bool IsActive() const noexcept { return state_ == State::Waiting || state_ == State::Running; }
    bool IsPlaying() const noexcept;
    bool HasStarted() const noexcept { return started_; }
    bool IsComplete() const noexcept { return completed_; }
    bool IsFinished() const noexcept { return state_ == State::Completed || state_ == State::Killed; }
    bool IsNested() const noexcept { return parent_ != nullptr; }
    bool UsesUnscaledTime() const noexcept { return unscaled_; }
    bool HasTarget(const Object& target) const noexcept { return target_ == &target; }
    // The target while it lives; null for a tween without one.
    const Object* Target() const noexcept { return target_.TryGet(); }
    double Duration() const noexcept { return duration_; }
    double Delay() const noexcept { return delay_; }
    int Loops() const noexcept { return loops_; }
    // All loops, without the delay; infinite for endless loops.
    double TotalDuration() const noexcept;

    // Resumes `slot` when the tween starts (or completes), or when it ends without doing so.
    void AddWaiter(std::shared_ptr<detail::WaitSlot> slot, bool forStart);

protected:
    explicit Tween(double duration);

    // Captures start values; runs once, when the tween first starts.
    virtual void Capture() {}
    // Shows the state at `position` seconds since the start, in [0, TotalDuration()].
    // `events` is false while a sequence plays backwards.
    virtual void Render(double position, bool events) = 0;
    // Ending: a sequence settles its tweens here.
    virtual void OnFinish(bool /*completed*/) {}
    // Drops getters, setters and anything else that could hold the animated object.
    virtual void ReleaseAccessors() {}
    // Property tweens have values, so easing and relative ends mean something.
    virtual bool HasValues() const noexcept { return false; }

    // Progress in [0, 1] through the current loop at `position`, yoyo legs mirrored.
    double LoopFraction(double position) const noexcept;
    bool TargetAlive() const noexcept { return target_.IsNull() || target_.Alive(); }
    // Throws unless the tween is neither started nor placed in a sequence.
    void RequireUnstarted(const char* setting) const;

    Ease ease_ = kDefaultEase;
    bool relative_ = false;
    double duration_;

private:
    friend class SequenceTween;
    friend class TweenManager;

    enum class State : std::uint8_t { Waiting, Running, Completed, Killed };
    enum class Request : std::uint8_t { None, Kill, Complete };
    struct BusyScope;

    // Manager: one frame of `dt` seconds on this tween's clock.
    void Tick(double dt);
    // Start: captures once, then start callbacks and start awaiters.
    void Begin(bool events);
    // A tween in a sequence reached its end in the current pass.
    void Done(bool events);
    // Ends for good; completion callbacks only when `completed` and `callbacks`.
    void Finish(bool completed, bool callbacks);
    void CompleteNow();
    // Acts on a stop asked for while the tween was busy; true if it ended.
    bool ServeRequest();
    // A stop is pending here or on an enclosing sequence: stop playing.
    bool Interrupted() const noexcept;
    // Logs the exception being handled as this tween's failure.
    void LogFailure() const noexcept;
    void RequireTopLevel(const char* action) const;
    std::string Describe() const;

    double delay_ = 0;
    int loops_ = 1;
    LoopType loopType_ = LoopType::Restart;
    bool unscaled_ = false;
    bool paused_ = false;
    bool started_ = false;
    bool captured_ = false;
    bool completed_ = false;
    bool completing_ = false;
    State state_ = State::Waiting;
    Request request_ = Request::None;
    int busy_ = 0;
    double delayElapsed_ = 0;
    double position_ = 0;
    std::uint64_t createdFrame_ = 0;
    Ref<const Object> target_;
    SequenceTween* parent_ = nullptr;
    std::vector<Callback> onStart_, onComplete_;
    std::vector<std::shared_ptr<detail::WaitSlot>> startWaiters_, completeWaiters_;
};

// Animates nothing: a timed wait whose callbacks are the point (delayed calls,
// callbacks placed in sequences).
class IntervalTween final : public Tween {
public:
    explicit IntervalTween(double duration) : Tween(duration) {}

protected:
    void Render(double, bool) override {}
};

} // namespace eng
