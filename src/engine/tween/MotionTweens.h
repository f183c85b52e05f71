#pragma once
// Property tweens with a path of their own: turning the short way round and
// hopping towards a point.
#include "engine/tween/ValueTween.h"

namespace eng {

// Signed turn in degrees from `from` to `to` the short way, in (-180, 180].
float ShortestTurn(float from, float to) noexcept;

// An angle in degrees that turns the short way (350 -> 10 goes +20) and ends
// on exactly the end angle. Relative: turns by the given amount, however large.
class RotationTween final : public ValueTween<float> {
public:
    using ValueTween::ValueTween;

protected:
    void OnCaptured() override;
    float ValueAt(float eased) const override;

private:
    float turn_ = 0;
};

// Moves to an end point in `jumps` hops: the eased progress runs along the
// straight line, and each hop adds a parabola of height `power` along +y.
class JumpTween final : public ValueTween<Vec3> {
public:
    JumpTween(Getter getter, Setter setter, Vec3 end, float power, int jumps, double duration);

protected:
    Vec3 ValueAt(float eased) const override;

private:
    float power_;
    int jumps_;
};

} // namespace eng
