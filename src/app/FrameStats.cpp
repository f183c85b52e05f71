/*
 * Sorts frame times into one-millisecond buckets and keeps running totals beside them, from which
 * the percentiles and the summary line are worked out on demand. The process's CPU time is read
 * separately and passed in by the caller, who subtracts an earlier reading.
 */
#include "app/FrameStats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#if defined(__unix__) || defined(__APPLE__)
#include <sys/resource.h>
#endif

namespace dk {

void FrameStats::Add(double seconds) {
    if (!(seconds >= 0)) return; // a clock that went back, or NaN
    const double ms = seconds * 1000;
    // Clamped before the cast, so a huge time lands in the last bucket; 16.7 ms goes to bucket 16.
    byMs_[static_cast<std::size_t>(std::min<double>(ms, kBuckets - 1))]++;
    ++frames_;
    if (ms > 25) ++over25_;
    total_ += seconds;
    slowest_ = std::max(slowest_, seconds);
}

int FrameStats::PercentileMs(double fraction) const {
    const auto wanted = static_cast<std::int64_t>(std::ceil(fraction * static_cast<double>(frames_)));
    std::int64_t seen = 0;
    // For 5 frames and 0.5, wanted is 3; with three frames in bucket 16 the answer is 17. Without
    // seen > 0, an empty histogram would report 1.
    for (int ms = 0; ms < kBuckets; ++ms)
        if ((seen += byMs_[static_cast<std::size_t>(ms)]) >= wanted && seen > 0) return ms + 1;
    return 0;
}

std::string FrameStats::Summary(double cpuSeconds) const {
    char line[256];
    const double frames = static_cast<double>(std::max<std::int64_t>(frames_, 1));
    std::snprintf(line, sizeof line,
                  "%lld frames in %.1f s (%.1f fps), frame time median %d ms, 99%% within %d ms, slowest %.0f ms, "
                  "%lld over 25 ms, CPU %.1f ms a frame",
                  static_cast<long long>(frames_), total_, total_ > 0 ? static_cast<double>(frames_) / total_ : 0.0,
                  PercentileMs(0.5), PercentileMs(0.99), slowest_ * 1000, static_cast<long long>(over25_),
                  cpuSeconds * 1000 / frames);
    return line;
}

double ProcessCpuSeconds() {
#if defined(__unix__) || defined(__APPLE__)
    rusage use{};
    if (getrusage(RUSAGE_SELF, &use) != 0) return 0;
    auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; };
    return seconds(use.ru_utime) + seconds(use.ru_stime);
#else
    return 0;
#endif
}

} // namespace dk
