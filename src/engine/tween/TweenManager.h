#pragma once
// Creates the engine's tweens and runs them once per frame, in the tween phase.
// A tween advances from the first frame after the one it was created in; the
// flat list of live tweens allocates nothing per frame once it has grown.
#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/Math.h"
#include "engine/tween/MotionTweens.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/ValueTween.h"

namespace eng {

class Object;
class Time;

class TweenManager {
public:
    template <class T>
    using Getter = std::type_identity_t<std::function<T()>>;
    template <class T>
    using Setter = std::type_identity_t<std::function<void(T)>>;

    explicit TweenManager(const Time& time) : time_(time) {}
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // --- creating; every tween plays at once, with the house easing (OutQuad)
    // Property from its value at the start (after the delay) to `end`.
    template <Tweenable T>
    TweenHandle To(Getter<T> getter, Setter<T> setter, T end, float duration) {
        return Add(std::make_shared<ValueTween<T>>(std::move(getter), std::move(setter), std::move(end), duration));
    }
    // Property from `from` to `end`; needs no getter.
    template <Tweenable T>
    TweenHandle FromTo(Setter<T> setter, T from, T end, float duration) {
        return Add(std::make_shared<ValueTween<T>>(nullptr, std::move(setter), std::move(end), duration,
                                                   std::move(from)));
    }
    // The alpha of a colour property, keeping red, green and blue.
    TweenHandle ToAlpha(Getter<Color4> getter, Setter<Color4> setter, float endAlpha, float duration);
    // An angle in degrees, the short way round.
    TweenHandle RotateTo(Getter<float> getter, Setter<float> setter, float endDegrees, float duration);
    // A point reached in `jumps` hops of height `power` along +y.
    TweenHandle JumpTo(Getter<Vec3> getter, Setter<Vec3> setter, Vec3 end, float power, int jumps, float duration);
    // `callback` after `seconds` (game time unless `unscaled`).
    TweenHandle DelayedCall(float seconds, std::function<void()> callback, bool unscaled = false);
    // An empty sequence to fill with Append, Join, Insert and friends in the same frame.
    SequenceHandle Sequence();

    // --- stopping by target: tweens and sequences the manager runs (the
    // tweens inside a sequence go with it). Returns how many were stopped.
    int KillByTarget(const Object& target, bool complete = false);
    int CompleteByTarget(const Object& target) { return KillByTarget(target, true); }
    void KillAll(bool complete = false);

    // --- counting active (waiting or running) tweens the manager runs
    std::size_t CountByTarget(const Object& target) const noexcept;
    std::size_t ActiveCount() const noexcept;
    // Whether an active tween that ends by itself (no endless loop) has a live
    // target that `matches`: a transition still under way.
    bool AnyEndingOn(const std::function<bool(const Object&)>& matches) const;

    // Tween phase of the frame loop.
    void Advance(float deltaTime, float unscaledDeltaTime);

private:
    TweenHandle Add(std::shared_ptr<Tween> tween) {
        Register(tween);
        return TweenHandle(std::move(tween));
    }
    void Register(const std::shared_ptr<Tween>& tween);

    const Time& time_;
    std::vector<std::shared_ptr<Tween>> live_;
    bool advancing_ = false;
};

TweenManager& Tweens();

} // namespace eng
