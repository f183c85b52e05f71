// The slow-frame log: a threshold read from the environment, and phases that
// nest without counting the same time twice.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "engine/core/FrameProfile.h"
#include "engine/core/Log.h"

namespace {

// Checks how the slow-frame threshold is read from the environment and how a slow frame is
// reported. The threshold and the variable belong to the whole process, so each test holds a
// ProfileOff, whose destructor resets both even when an assertion returns early. A measured frame
// runs from BeginFrame through nested Scope objects to EndFrame, and Field then picks the phase
// times out of the logged line.
struct ProfileOff {
    ~ProfileOff() {
        eng::FrameProfile::SetThresholdMs(0);
        unsetenv("DK_SLOW_FRAME_MS");
    }
};

// Finds ", name " and reads the number after it; the 3 covers the comma and the two spaces. A
// phase that is not in the line counts as 0.
double Field(const std::string& line, const std::string& name) {
    const auto at = line.find(", " + name + " ");
    if (at == std::string::npos) return 0;
    return std::stod(line.substr(at + name.size() + 3));
}

TEST(FrameProfile, ThresholdMustBeAPositiveNumber) {
    const ProfileOff off;
    // "5ms" and "nan" get past a plain number parse, so the whole text and the value both have to
    // be checked.
    for (const char* bad : {"abc", "-3", "0", "5ms", "nan"}) {
        setenv("DK_SLOW_FRAME_MS", bad, 1);
        try {
            eng::FrameProfile::Configure();
            ADD_FAILURE() << bad << " was accepted";
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(std::string("DK_SLOW_FRAME_MS: \"") + bad + '"'), std::string::npos)
                << e.what();
        }
        EXPECT_FALSE(eng::FrameProfile::On()) << bad;
    }
    setenv("DK_SLOW_FRAME_MS", "12.5", 1);
    eng::FrameProfile::Configure();
    EXPECT_TRUE(eng::FrameProfile::On());
}

TEST(FrameProfile, NestedPhasesAreCountedOnceAndFastFramesAreQuiet) {
    const ProfileOff off;
    const eng::LogCapture log;
    // A million milliseconds is over a quarter of an hour, so the empty frame stays below it; the
    // 1e-6 further down is one nanosecond, which the 3 ms wait must exceed.
    eng::FrameProfile::SetThresholdMs(1e6);
    eng::FrameProfile::BeginFrame();
    eng::FrameProfile::EndFrame(1, "Title");
    EXPECT_EQ(log.Count(eng::LogLevel::Info, "slow frame"), 0);

    eng::FrameProfile::SetThresholdMs(1e-6);
    eng::FrameProfile::BeginFrame();
    {
        const eng::FrameProfile::Scope draw(eng::ProfilePhase::Draw);
        const eng::FrameProfile::Scope upload(eng::ProfilePhase::Upload);
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(3);
        while (std::chrono::steady_clock::now() < until) {
        }
    }
    eng::FrameProfile::EndFrame(2, "Title, Kitchen");
    ASSERT_EQ(log.Count(eng::LogLevel::Info, "slow frame 2 (Title, Kitchen): "), 1);
    const std::string& line = log.Lines().back().text;
    EXPECT_GE(Field(line, "upload"), 3.0) << line;
    // Counted twice, the nested time would leave less than nothing for the rest.
    EXPECT_GE(Field(line, "other"), 0.0) << line;
}

} // namespace
