#pragma once
// Engine waits for tasks: next frame, seconds (scaled or unscaled game time),
// end of frame, and a condition tested once per frame. The frame loop resumes
// them in its task phase (end-of-frame waits in its end-of-frame phase).
#include <exception>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Portable.h"

namespace eng {

namespace detail {
// One suspended coroutine. The awaiter disarms it when its frame is destroyed,
// so a dropped task is never resumed.
struct WaitSlot {
    CoroutineHandle<> handle;
    bool armed = true;
    std::exception_ptr error; // a failed condition, rethrown in the task
    void Resume() {
        if (armed) { armed = false; handle.resume(); }
    }
};
} // namespace detail

class Time;

class TaskScheduler {
public:
    explicit TaskScheduler(const Time& time) : time_(time) {}

    void AddNextFrame(std::shared_ptr<detail::WaitSlot> slot);
    void AddSeconds(std::shared_ptr<detail::WaitSlot> slot, double seconds, bool unscaled);
    void AddEndOfFrame(std::shared_ptr<detail::WaitSlot> slot);
    void AddUntil(std::shared_ptr<detail::WaitSlot> slot, std::function<bool()> condition);

    // Task phase: next-frame waits, elapsed seconds, conditions that now hold.
    void ResumeFrameWaits();
    // End-of-frame phase.
    void ResumeEndOfFrame();

private:
    struct Timed {
        std::shared_ptr<detail::WaitSlot> slot;
        double due;
        bool unscaled;
    };
    struct Conditional {
        std::shared_ptr<detail::WaitSlot> slot;
        std::function<bool()> condition;
    };
    const Time& time_;
    std::vector<std::shared_ptr<detail::WaitSlot>> nextFrame_, endOfFrame_;
    std::vector<Timed> timed_;
    std::vector<Conditional> conditional_;
};

// The scheduler of the running engine.
TaskScheduler& Scheduler();

namespace detail {
struct SlotAwaiter {
    std::shared_ptr<WaitSlot> slot = std::make_shared<WaitSlot>();
    SlotAwaiter() = default;
    SlotAwaiter(SlotAwaiter&&) = default;
    ~SlotAwaiter() { if (slot) slot->armed = false; }
    void await_resume() const {
        if (slot->error) std::rethrow_exception(slot->error);
    }
};
} // namespace detail

// co_await NextFrame(): resumes in the task phase of the next frame.
struct NextFrame : detail::SlotAwaiter {
    bool await_ready() const noexcept { return false; }
    void await_suspend(CoroutineHandle<> h) { slot->handle = h; Scheduler().AddNextFrame(slot); }
};

// co_await WaitSeconds(s): game time (scaled) unless `unscaled`; never before the next frame.
struct WaitSeconds : detail::SlotAwaiter {
    double seconds;
    bool unscaled;
    explicit WaitSeconds(double s, bool unscaledTime = false) : seconds(s), unscaled(unscaledTime) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(CoroutineHandle<> h) { slot->handle = h; Scheduler().AddSeconds(slot, seconds, unscaled); }
};

// co_await EndOfFrame(): resumes after this frame's render.
struct EndOfFrame : detail::SlotAwaiter {
    bool await_ready() const noexcept { return false; }
    void await_suspend(CoroutineHandle<> h) { slot->handle = h; Scheduler().AddEndOfFrame(slot); }
};

// co_await WaitUntil(cond): continues at once if cond holds, else tests it once per frame.
struct WaitUntil : detail::SlotAwaiter {
    std::function<bool()> condition;
    explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
    bool await_ready() const { return condition(); }
    void await_suspend(CoroutineHandle<> h) { slot->handle = h; Scheduler().AddUntil(slot, condition); }
};

} // namespace eng
