#pragma once
// Runs every tween of the engine once per frame, in the tween phase.
#include <cstddef>

namespace eng {

class TweenManager {
public:
    void Advance(float deltaTime, float unscaledDeltaTime);
    std::size_t ActiveCount() const noexcept { return 0; }
};

TweenManager& Tweens();

} // namespace eng
