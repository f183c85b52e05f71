/*
 * Computes the paths of two special tweens: an angle taking the shorter way round, and a point
 * that hops along a straight line.
 */
#include "engine/tween/MotionTweens.h"

#include <cmath>
#include <string>

namespace eng {

float ShortestTurn(float from, float to) noexcept {
    // From 350 to 10, fmod leaves -340, and adding 360 gives 20.
    float turn = std::fmod(to - from, 360.0f);
    if (turn > 180) turn -= 360;
    else if (turn <= -180) turn += 360;
    return turn;
}

void RotationTween::OnCaptured() { turn_ = relative_ ? endSetting_ : ShortestTurn(start_, end_); }

// That turn would stop at 370, so the last step returns end_ itself.
float RotationTween::ValueAt(float eased) const { return eased == 1 ? end_ : start_ + turn_ * eased; }

JumpTween::JumpTween(Getter getter, Setter setter, Vec3 end, float power, int jumps, double duration)
    : ValueTween(std::move(getter), std::move(setter), end, duration), power_(power), jumps_(jumps) {
    if (jumps < 1) throw EngineError("a jump tween needs at least one jump, got " + std::to_string(jumps));
    if (!std::isfinite(power)) throw EngineError("a jump tween needs a finite jump power");
}

Vec3 JumpTween::ValueAt(float eased) const {
    Vec3 p = Mix(start_, end_, eased);
    if (eased > 0 && eased < 1) {
        const float hops = eased * static_cast<float>(jumps_);
        // Progress within the current hop: with 2 jumps, eased 0.25 gives f = 0.5, the peak, where
        // 4 * f * (1 - f) is 1.
        const float f = hops - std::floor(hops);
        p.y += power_ * 4 * f * (1 - f);
    }
    return p;
}

} // namespace eng
