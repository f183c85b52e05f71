#pragma once
// Frame clock. Game time runs at `TimeScale`; unscaled time ignores it.
#include <cstdint>

namespace eng {

// Frame steps do not add up exactly (18 steps of 1/60 s must count as 0.3 s):
// every comparison of a time against a due time allows this much.
inline constexpr double kTimeEpsilon = 1e-6;

class Time {
public:
    static constexpr double kHeadlessStep = 1.0 / 60.0;
    // Longest frame the game is told about; a stalled window must not teleport flows.
    static constexpr double kMaxFrameStep = 0.1;

    float DeltaTime() const noexcept { return deltaTime_; }
    float UnscaledDeltaTime() const noexcept { return unscaledDeltaTime_; }
    double TimeSinceStart() const noexcept { return time_; }
    double UnscaledTimeSinceStart() const noexcept { return unscaledTime_; }
    float TimeScale() const noexcept { return timeScale_; }
    void SetTimeScale(float scale) noexcept { timeScale_ = scale < 0 ? 0 : scale; }
    std::uint64_t FrameCount() const noexcept { return frameCount_; }
    int TargetFrameRate() const noexcept { return targetFrameRate_; }
    void SetTargetFrameRate(int fps) noexcept { targetFrameRate_ = fps > 0 ? fps : 60; }

    // Starts a new frame that lasted `realSeconds` of wall-clock time.
    void BeginFrame(double realSeconds) noexcept;

private:
    double time_ = 0, unscaledTime_ = 0;
    float deltaTime_ = 0, unscaledDeltaTime_ = 0;
    float timeScale_ = 1;
    std::uint64_t frameCount_ = 0;
    int targetFrameRate_ = 60;
};

// The clock of the running engine.
const Time& Clock();

} // namespace eng
