#pragma once
// Real frame times of a windowed run, for the pacing figures autoplay logs at
// its end: a histogram by millisecond, so hours of frames cost no memory.
#include <array>
#include <cstdint>
#include <string>

namespace dk {

class FrameStats {
public:
    void Add(double seconds);
    std::int64_t Frames() const noexcept { return frames_; }
    // The frame time (ms, the top of its bucket) that `fraction` of the frames stay within.
    int PercentileMs(double fraction) const;
    // "61820 frames in 1032.4 s (59.9 fps), frame time median 17 ms, 99% within 18 ms,
    // slowest 45 ms, 12 over 25 ms, CPU 6.1 ms a frame"
    std::string Summary(double cpuSeconds) const;

private:
    static constexpr int kBuckets = 250; // the last bucket takes every frame of 249 ms or more
    std::array<std::int64_t, kBuckets> byMs_{};
    std::int64_t frames_ = 0, over25_ = 0;
    double total_ = 0, slowest_ = 0;
};

// CPU seconds (user and system) this process has used, or 0 where not known.
double ProcessCpuSeconds();

} // namespace dk
