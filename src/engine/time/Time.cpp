/*
 * Turns one frame's real seconds into clock steps, clamped so that a 2 s stall advances unscaled
 * time by only 0.1 s.
 */
#include "engine/time/Time.h"

#include <algorithm>

namespace eng {

void Time::BeginFrame(double realSeconds) noexcept {
    const double step = std::clamp(realSeconds, 0.0, kMaxFrameStep);
    unscaledDeltaTime_ = static_cast<float>(step);
    deltaTime_ = static_cast<float>(step * timeScale_);
    unscaledTime_ += step;
    time_ += step * timeScale_;
    ++frameCount_;
}

} // namespace eng
