#pragma once
// A tween of one property through a getter and a setter: float, Vec2, Vec3,
// Color4, or any type with Lerp and +.
#include <concepts>
#include <functional>
#include <optional>
#include <utility>

#include "engine/Errors.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace eng {

template <class T>
concept Tweenable = std::copyable<T> && std::default_initializable<T> && requires(T a, T b, float t) {
    { Lerp(a, b, t) } -> std::convertible_to<T>;
    { a + b } -> std::convertible_to<T>;
};

// Exact at both ends, so a finished tween lands on its end value bit for bit.
template <Tweenable T>
T Mix(const T& from, const T& to, float eased) {
    if (eased == 0) return from;
    if (eased == 1) return to;
    return Lerp(from, to, eased);
}

template <Tweenable T>
class ValueTween : public Tween {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(T)>;

    // Starts from the getter's value when the tween starts (after its delay), or from `from`.
    ValueTween(Getter getter, Setter setter, T end, double duration, std::optional<T> from = std::nullopt)
        : Tween(duration), getter_(std::move(getter)), setter_(std::move(setter)), endSetting_(std::move(end)),
          from_(std::move(from)) {
        if (!setter_) throw EngineError("a property tween needs a setter");
        if (!getter_ && !from_) throw EngineError("a property tween needs a getter or a start value");
    }

protected:
    void Capture() override {
        start_ = from_ ? *from_ : getter_();
        end_ = relative_ ? T(start_ + endSetting_) : endSetting_;
        OnCaptured();
    }
    virtual void OnCaptured() {}
    void Render(double position, bool) override {
        setter_(ValueAt(EaseValue(ease_, static_cast<float>(LoopFraction(position)))));
    }
    virtual T ValueAt(float eased) const { return Mix(start_, end_, eased); }
    void ReleaseAccessors() override {
        getter_ = nullptr;
        setter_ = nullptr;
    }
    bool HasValues() const noexcept override { return true; }

    Getter getter_;
    Setter setter_;
    T endSetting_;
    std::optional<T> from_;
    T start_{}, end_{};
};

} // namespace eng
