/*
 * Keeps the list of live tweens, adds new ones to it and ticks each top-level tween on its chosen
 * clock. Walks that stop or tick tweens go by index up to a count taken beforehand, because
 * callbacks may append to the list and move its storage. Ended tweens stay in the list until
 * Advance removes them after its walk, so queries test for activity themselves.
 */
#include "engine/tween/TweenManager.h"

#include "engine/Errors.h"
#include "engine/time/Time.h"
#include "engine/tween/SequenceTween.h"

namespace eng {

void TweenManager::Register(const std::shared_ptr<Tween>& tween) {
    // Advance compares this stamp with the current frame: a tween made in frame 10 is skipped
    // there and first ticks in frame 11, which leaves time to configure it or place it in a
    // sequence.
    tween->createdFrame_ = time_.FrameCount();
    live_.push_back(tween);
}

TweenHandle TweenManager::ToAlpha(Getter<Color4> getter, Setter<Color4> setter, float endAlpha, float duration) {
    // Checked here because the lambdas below are never empty themselves and would hide a missing
    // function until the first call.
    if (!getter || !setter) throw EngineError("an alpha tween needs the colour's getter and setter");
    return To<float>([getter] { return getter().a; },
                     [getter, setter](float a) {
                         // The colour is read afresh on each step, so changes made to red, green
                         // or blue meanwhile are kept.
                         Color4 c = getter();
                         c.a = a;
                         setter(c);
                     },
                     endAlpha, duration);
}

TweenHandle TweenManager::RotateTo(Getter<float> getter, Setter<float> setter, float endDegrees, float duration) {
    return Add(std::make_shared<RotationTween>(std::move(getter), std::move(setter), endDegrees, duration));
}

TweenHandle TweenManager::JumpTo(Getter<Vec3> getter, Setter<Vec3> setter, Vec3 end, float power, int jumps,
                                 float duration) {
    return Add(std::make_shared<JumpTween>(std::move(getter), std::move(setter), end, power, jumps, duration));
}

// With 0 seconds the callback still does not run inside this call, but on the tween's first tick.
TweenHandle TweenManager::DelayedCall(float seconds, std::function<void()> callback, bool unscaled) {
    auto call = std::make_shared<IntervalTween>(seconds);
    call->AddCompleteCallback(std::move(callback));
    call->SetUnscaled(unscaled);
    return Add(std::move(call));
}

SequenceHandle TweenManager::Sequence() {
    auto sequence = std::make_shared<SequenceTween>();
    Register(sequence);
    return SequenceHandle(std::move(sequence));
}

int TweenManager::KillByTarget(const Object& target, bool complete) {
    // Tweens created by completion callbacks on the way are left alone.
    int stopped = 0;
    const std::size_t count = live_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Tween& t = *live_[i];
        // Nested tweens must be passed over, since Stop throws for them.
        if (t.IsNested() || !t.IsActive() || !t.HasTarget(target)) continue;
        // A tween busy in its own callback is counted as well, though it ends only after that
        // callback returns.
        t.Stop(complete);
        ++stopped;
    }
    return stopped;
}

void TweenManager::KillAll(bool complete) {
    const std::size_t count = live_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Tween& t = *live_[i];
        // Activity is tested at each tween's turn, as a completion callback may have ended a later
        // one already.
        if (!t.IsNested() && t.IsActive()) t.Stop(complete);
    }
}

std::size_t TweenManager::CountByTarget(const Object& target) const noexcept {
    std::size_t n = 0;
    for (const auto& t : live_) n += !t->IsNested() && t->IsActive() && t->HasTarget(target);
    return n;
}

std::size_t TweenManager::ActiveCount() const noexcept {
    std::size_t n = 0;
    for (const auto& t : live_) n += !t->IsNested() && t->IsActive();
    return n;
}

bool TweenManager::AnyEndingOn(const std::function<bool(const Object&)>& matches) const {
    for (const auto& t : live_) {
        // An endless tween would keep the answer true for as long as it ran.
        if (t->IsNested() || !t->IsActive() || t->Loops() < 0) continue;
        if (const Object* target = t->Target(); target && matches(*target)) return true;
    }
    return false;
}

void TweenManager::Advance(float deltaTime, float unscaledDeltaTime) {
    // A nested call would tick tweens a second time in the frame and erase entries while the outer
    // loop still indexes them.
    if (advancing_) throw EngineError("tweens cannot be advanced from inside a tween callback");
    advancing_ = true;
    const std::uint64_t frame = time_.FrameCount();
    // Tweens created on the way are appended and wait for the next frame;
    // ended ones stay in the list until the sweep below.
    const std::size_t count = live_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Tween& t = *live_[i];
        // A sequence moves its own tweens, so ticking them here too would advance them twice.
        if (t.IsNested() || t.createdFrame_ == frame) continue;
        t.Tick(t.UsesUnscaledTime() ? unscaledDeltaTime : deltaTime);
    }
    // Nested tweens leave the list as well; the sequence's entries share ownership and keep them
    // alive.
    std::erase_if(live_, [](const std::shared_ptr<Tween>& t) { return t->IsFinished() || t->IsNested(); });
    advancing_ = false;
}

} // namespace eng
