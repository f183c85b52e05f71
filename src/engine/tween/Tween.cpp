/*
 * Drives one tween from waiting through running to completed or killed. Tick counts off the delay,
 * calls Begin to capture values and announce the start, moves position_ on and lets the subclass
 * show it through Render. A stop asked for during a callback is only noted in request_, and
 * ServeRequest acts on it once Begin or Render has returned. Endings here go through Finish, which
 * sets the state before it runs callbacks and wakes waiters, so code called from there already
 * sees a finished tween.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/Errors.h"
#include "engine/core/Log.h"
#include "engine/task/Scheduler.h"
#include "engine/tween/SequenceTween.h"

namespace eng {
namespace {

void RequireTime(double seconds, const char* what) {
    // Negating the comparison makes NaN fail too, since NaN >= 0 is false.
    if (!(seconds >= 0) || !std::isfinite(seconds))
        throw EngineError(std::string("a tween's ") + what + " must be a finite number of seconds >= 0, got " +
                          std::to_string(seconds));
}

// Runs callbacks in order; `keep` leaves them for a later pass of a looping sequence.
void RunCallbacks(std::vector<Tween::Callback>& callbacks, bool keep, const char* which) {
    if (callbacks.empty()) return;
    // A callback may add callbacks to this tween: run a copy.
    auto run = keep ? callbacks : std::move(callbacks);
    // A moved-from vector has no guaranteed content, so it is emptied before a callback can add to
    // it.
    if (!keep) callbacks.clear();
    // Each callback has its own try block, so one that throws is logged and the rest still run.
    for (auto& callback : run) {
        try {
            callback();
        } catch (const std::exception& e) {
            Log::Error(std::string("a tween ") + which + " callback failed: " + e.what());
        } catch (...) {
            Log::Error(std::string("a tween ") + which + " callback failed with an unknown exception");
        }
    }
}

void ResumeWaiters(std::vector<std::shared_ptr<detail::WaitSlot>>& waiters) {
    if (waiters.empty()) return;
    // The list is moved out first, so a waiter added during a resume lands in the emptied member
    // and not in the list being walked.
    auto waiting = std::move(waiters);
    waiters.clear();
    for (auto& slot : waiting) slot->Resume();
}

} // namespace

// Marks the tween busy while it plays, so a stop asked for from one of its own
// callbacks waits for a safe point instead of pulling state from under it.
struct Tween::BusyScope {
    // A count lets scopes nest: the tween is free again only when the outermost one closes.
    explicit BusyScope(Tween& t) : tween(t) { ++tween.busy_; }
    ~BusyScope() { --tween.busy_; }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;
    Tween& tween;
};

Tween::Tween(double duration) : duration_(duration) { RequireTime(duration, "duration"); }

Tween::~Tween() = default;

void Tween::RequireUnstarted(const char* setting) const {
    if (parent_)
        throw EngineError(std::string("cannot set the ") + setting +
                          " of a tween inside a sequence: the sequence sets its timing");
    // A delay that has begun to count already bars changes, even though started_ is still false.
    if (started_ || delayElapsed_ > 0)
        throw EngineError(std::string("cannot set the ") + setting + " of a tween that is already running");
}

void Tween::RequireTopLevel(const char* action) const {
    if (parent_)
        throw EngineError(std::string("cannot ") + action + " a tween inside a sequence: control the sequence");
}

void Tween::SetEase(Ease ease) {
    if (!HasValues()) throw EngineError("only property tweens have an easing; ease the tweens inside instead");
    ease_ = ease;
}

void Tween::SetDelay(double seconds) {
    if (IsFinished()) return;
    RequireUnstarted("delay");
    RequireTime(seconds, "delay");
    delay_ = seconds;
}

void Tween::SetLoops(int count, LoopType type) {
    if (IsFinished()) return;
    RequireUnstarted("loops");
    if (count == 0 || count < -1)
        throw EngineError("a tween's loop count must be -1 (endless) or at least 1, got " + std::to_string(count));
    loops_ = count;
    loopType_ = type;
}

void Tween::SetRelative(bool relative) {
    if (IsFinished()) return;
    if (!HasValues()) throw EngineError("only property tweens can have a relative end value");
    // Only started_ matters here, so the flag can still change during the delay or inside a
    // sequence.
    if (started_) throw EngineError("cannot make a running tween relative: its end value is already fixed");
    relative_ = relative;
}

void Tween::SetUnscaled(bool unscaled) {
    if (IsFinished()) return;
    RequireTopLevel("change the clock of");
    unscaled_ = unscaled;
}

void Tween::SetTarget(const Object& target) {
    if (IsFinished()) return;
    target_ = Ref<const Object>(&target);
}

void Tween::AddStartCallback(Callback callback) {
    if (!IsFinished() && callback) onStart_.push_back(std::move(callback));
}

void Tween::AddCompleteCallback(Callback callback) {
    if (!IsFinished() && callback) onComplete_.push_back(std::move(callback));
}

void Tween::SetPaused(bool paused) {
    if (IsFinished()) return;
    RequireTopLevel("pause or play");
    paused_ = paused;
}

bool Tween::IsPlaying() const noexcept {
    if (state_ != State::Running || paused_) return false;
    return !parent_ || parent_->IsPlaying();
}

double Tween::TotalDuration() const noexcept {
    // An endless tween of zero length gets a total of 0, so Tick completes it on its first step
    // and never waits for an infinite end.
    if (loops_ < 0) return duration_ > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    return duration_ * loops_;
}

void Tween::AddWaiter(std::shared_ptr<detail::WaitSlot> slot, bool forStart) {
    (forStart ? startWaiters_ : completeWaiters_).push_back(std::move(slot));
}

// With a duration of 2 and yoyo loops, position 2.5 is in loop 1 at fraction 0.25, which is
// mirrored to 0.75. At the end the fraction is 1 of the last loop, not 0 of the next, so two yoyo
// loops finish on loop 1 mirrored to 0, back at the start value.
double Tween::LoopFraction(double position) const noexcept {
    double loop = 0, fraction = 1;
    const bool atEnd = completing_ || (loops_ >= 0 && position >= TotalDuration());
    if (duration_ <= 0) {
        loop = loops_ > 0 ? loops_ - 1 : 0;
    } else if (atEnd) {
        // An endless tween completes at the end of the loop it is in.
        loop = loops_ >= 0 ? loops_ - 1 : std::floor(std::max(0.0, position - kTimeEpsilon) / duration_);
    } else {
        loop = std::floor(position / duration_);
        fraction = position / duration_ - loop;
    }
    if (loopType_ == LoopType::Yoyo && std::fmod(loop, 2.0) == 1.0) fraction = 1 - fraction;
    return std::clamp(fraction, 0.0, 1.0);
}

std::string Tween::Describe() const {
    const Object* target = target_.TryGet();
    return target ? "a tween of " + target->Describe() : std::string("a tween");
}

void Tween::LogFailure() const noexcept {
    try {
        // Rethrows the current exception to find its type, so this may be called only from inside
        // a catch block.
        throw;
    } catch (const std::exception& e) {
        Log::Error(Describe() + " failed and was stopped: " + e.what());
    } catch (...) {
        Log::Error(Describe() + " failed with an unknown exception and was stopped");
    }
}

void Tween::Tick(double dt) {
    if (paused_ || IsFinished()) return;
    BusyScope busy(*this);
    try {
        if (!TargetAlive()) return Finish(false, false);
        bool justStarted = false;
        if (state_ == State::Waiting) {
            delayElapsed_ += dt;
            if (delayElapsed_ + kTimeEpsilon < delay_) return;
            // The part of the frame beyond the delay is played at once: with a delay of 0.5 and
            // 0.53 elapsed, the tween starts 0.03 in.
            dt = std::max(0.0, delayElapsed_ - delay_);
            Begin(true);
            // Start callbacks may have asked for a stop or destroyed the target, so both are
            // checked before anything is rendered.
            if (ServeRequest()) return;
            if (!TargetAlive()) return Finish(false, false);
            justStarted = true;
        }
        // The starting frame goes on even with dt 0, so the first value is shown and a zero-length
        // tween can complete.
        if (dt <= 0 && !justStarted) return; // a held clock changes nothing
        const double total = TotalDuration();
        position_ += dt;
        // Snapping to the total keeps a rounding error from costing one more frame and gives
        // Render the exact end position.
        if (position_ + kTimeEpsilon >= total) position_ = total;
        Render(position_, true);
        if (ServeRequest()) return;
        if (position_ >= total) Finish(true, true);
    } catch (...) {
        LogFailure();
        Finish(false, false);
    }
}

void Tween::Begin(bool events) {
    if (!captured_) {
        // Set before Capture, so a capture that throws is not tried again and later passes keep
        // the first start values.
        captured_ = true;
        Capture();
    }
    started_ = true;
    if (state_ == State::Waiting) state_ = State::Running;
    if (!events) return;
    // A tween with a parent keeps its start callbacks, because a looping sequence can begin it
    // again.
    RunCallbacks(onStart_, parent_ != nullptr, "start");
    ResumeWaiters(startWaiters_);
}

void Tween::Done(bool events) {
    // state_ is left alone, so the tween can play again in a later loop; only Finish ends it for
    // good.
    completed_ = true;
    if (!events) return;
    RunCallbacks(onComplete_, true, "completion");
    ResumeWaiters(completeWaiters_);
}

void Tween::Finish(bool completed, bool callbacks) {
    if (IsFinished()) return;
    state_ = completed ? State::Completed : State::Killed;
    // Keeps an earlier completion: a tween that Done has marked stays complete even if it is
    // killed later.
    completed_ = completed_ || completed;
    request_ = Request::None;
    OnFinish(completed);
    onStart_.clear();
    if (completed && callbacks) RunCallbacks(onComplete_, false, "completion");
    onComplete_.clear();
    // Start waiters are woken here too, or a tween killed during its delay would leave them
    // suspended.
    ResumeWaiters(startWaiters_);
    ResumeWaiters(completeWaiters_);
    ReleaseAccessors();
}

void Tween::Stop(bool complete) {
    if (IsFinished() || completing_) return;
    RequireTopLevel(complete ? "complete" : "kill");
    if (busy_ > 0) {
        // The first request wins: a Complete that follows a pending Kill changes nothing.
        if (request_ == Request::None) request_ = complete ? Request::Complete : Request::Kill;
        return;
    }
    BusyScope busy(*this);
    if (complete) CompleteNow();
    else Finish(false, false);
}

void Tween::CompleteNow() {
    completing_ = true; // further stops are ignored: completion runs to its end
    bool ok = TargetAlive();
    try {
        // Completing during the delay skips the rest of it but still captures values and runs the
        // start callbacks, as a normal start does.
        if (ok && state_ == State::Waiting) Begin(true);
        ok = ok && TargetAlive();
        if (ok) {
            // An endless tween jumps to the end of its current loop: at position 2.5 with a
            // duration of 2, that is (1 + 1) * 2 = 4.
            if (loops_ < 0)
                position_ = duration_ > 0 ? (std::floor(position_ / duration_) + 1) * duration_ : 0;
            else
                position_ = TotalDuration();
            Render(position_, true);
        }
    } catch (...) {
        LogFailure();
        ok = false;
    }
    Finish(ok, true); // awaiters resume either way
}

bool Tween::ServeRequest() {
    // The request is cleared before it is acted on. After a true result the tween is over and the
    // caller must return at once.
    switch (std::exchange(request_, Request::None)) {
    case Request::None: return false;
    case Request::Kill: Finish(false, false); return true;
    case Request::Complete: CompleteNow(); return true;
    }
    return false;
}

bool Tween::Interrupted() const noexcept {
    for (const Tween* t = this; t; t = t->parent_)
        if (t->request_ != Request::None || t->IsFinished()) return true;
    return false;
}

} // namespace eng
