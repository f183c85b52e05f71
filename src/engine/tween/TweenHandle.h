#pragma once
// Handles to tweens. A handle shares the tween, so it stays safe to use after
// the tween ended: settings are then ignored and queries tell it is over. An
// empty handle behaves like one whose tween ended without completing.
#include <functional>
#include <memory>
#include <string_view>

#include "engine/core/Portable.h"
#include "engine/tween/Tween.h"

namespace eng {

namespace detail {
struct WaitSlot;
}

class SequenceTween;

// co_await for a tween's start or completion. Resumes with true when it
// happened, false when the tween ended without it (killed, or its target
// died): a waiting flow never hangs. A dropped task is never resumed.
class TweenAwaiter {
public:
    enum class Event { Start, Completion };
    TweenAwaiter(std::shared_ptr<Tween> tween, Event event) : tween_(std::move(tween)), event_(event) {}
    TweenAwaiter(TweenAwaiter&&) noexcept = default;
    TweenAwaiter& operator=(TweenAwaiter&&) = delete;
    ~TweenAwaiter();

    bool await_ready() const noexcept;
    void await_suspend(CoroutineHandle<> handle);
    bool await_resume() const noexcept;

private:
    std::shared_ptr<Tween> tween_;
    Event event_;
    std::shared_ptr<detail::WaitSlot> slot_;
};

class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(std::shared_ptr<Tween> tween) : tween_(std::move(tween)) {}

    // --- settings (chainable)
    TweenHandle& SetEase(Ease ease);
    // Scene files name easings; an unknown name raises EngineError.
    TweenHandle& SetEase(std::string_view name);
    TweenHandle& SetDelay(float seconds);
    TweenHandle& SetLoops(int count, LoopType type = LoopType::Restart);
    // The end value is added to the value the tween starts from.
    TweenHandle& SetRelative(bool relative = true);
    // Runs on unscaled time, so a time scale of 0 does not hold it.
    TweenHandle& SetUnscaled(bool unscaled = true);
    // Identity for stop-by-target when it differs from the animated object.
    TweenHandle& SetTarget(const Object& target);
    TweenHandle& OnStart(Tween::Callback callback);
    TweenHandle& OnComplete(Tween::Callback callback);

    // --- control
    // Ends the tween where it is; its completion awaiters still resume (with false).
    void Kill() const { Stop(false); }
    // Jumps to the final value (after all loops) and runs the completion.
    void Complete() const { Stop(true); }
    void Stop(bool complete) const;
    void Pause() const;
    void Play() const;

    // --- queries
    bool Valid() const noexcept { return tween_ != nullptr; }
    // Waiting for its delay or running (paused too).
    bool IsActive() const noexcept { return tween_ && tween_->IsActive(); }
    // Running: started, not paused, not ended.
    bool IsPlaying() const noexcept { return tween_ && tween_->IsPlaying(); }
    bool HasStarted() const noexcept { return tween_ && tween_->HasStarted(); }
    bool IsComplete() const noexcept { return tween_ && tween_->IsComplete(); }
    float Duration() const noexcept { return tween_ ? static_cast<float>(tween_->Duration()) : 0.0f; }

    // --- waits for tasks
    TweenAwaiter AwaitCompletion() const { return {tween_, TweenAwaiter::Event::Completion}; }
    TweenAwaiter AwaitStart() const { return {tween_, TweenAwaiter::Event::Start}; }
    TweenAwaiter operator co_await() const { return AwaitCompletion(); }

    const std::shared_ptr<Tween>& Get() const noexcept { return tween_; }
    friend bool operator==(const TweenHandle& a, const TweenHandle& b) noexcept { return a.tween_ == b.tween_; }

protected:
    std::shared_ptr<Tween> tween_;
};

class SequenceHandle : public TweenHandle {
public:
    SequenceHandle() = default;
    explicit SequenceHandle(std::shared_ptr<SequenceTween> sequence);

    // A new step after everything so far.
    SequenceHandle& Append(const TweenHandle& tween);
    // Plays together with the last step.
    SequenceHandle& Join(const TweenHandle& tween);
    // At a time of its own, counted from the sequence's start.
    SequenceHandle& Insert(float atSeconds, const TweenHandle& tween);
    SequenceHandle& AppendInterval(float seconds);
    SequenceHandle& AppendCallback(Tween::Callback callback);
    SequenceHandle& InsertCallback(float atSeconds, Tween::Callback callback);

private:
    SequenceTween* Sequence() const noexcept;
};

} // namespace eng
