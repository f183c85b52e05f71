// The windowed run's pacing figures: percentiles by millisecond bucket, the
// slowest frame, the late ones, and frames a second over the real time.
#include <gmock/gmock.h>

#include <cmath>

#include "app/FrameStats.h"

namespace {

TEST(FrameStats, PacedFramesWithOneHitch) {
    dk::FrameStats stats;
    for (int i = 0; i < 98; ++i) stats.Add(1.0 / 60);
    stats.Add(0.040);
    stats.Add(1.0); // a frame of a second lands in the last bucket
    stats.Add(-0.001); // a clock that went back is not a frame
    stats.Add(std::nan(""));
    EXPECT_EQ(stats.Frames(), 100);
    EXPECT_EQ(stats.PercentileMs(0.5), 17);
    EXPECT_EQ(stats.PercentileMs(0.98), 17);
    EXPECT_EQ(stats.PercentileMs(0.99), 41);
    EXPECT_EQ(stats.PercentileMs(1.0), 250);
    EXPECT_THAT(stats.Summary(0.5), testing::StartsWith("100 frames in 2.7 s (37.4 fps), frame time median 17 ms, "
                                                        "99% within 41 ms, slowest 1000 ms, 2 over 25 ms, CPU 5.0 ms a frame"));
}

TEST(FrameStats, NoFramesGiveZeroes) {
    const dk::FrameStats stats;
    EXPECT_EQ(stats.PercentileMs(0.5), 0);
    EXPECT_EQ(stats.Summary(0), "0 frames in 0.0 s (0.0 fps), frame time median 0 ms, 99% within 0 ms, slowest 0 ms, 0 over 25 ms, CPU 0.0 ms a frame");
}

} // namespace
