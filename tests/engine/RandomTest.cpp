// The shared generator: half-open integer draws, closed float draws, replays by seed.
#include <gmock/gmock.h>

#include <climits>
#include <set>

#include "engine/core/Random.h"

namespace {

// These tests draw from one generator with static state, so a test that depends on the sequence
// seeds it first. Bounds are asserted on each of many draws, and the set of distinct values shows
// that the range is covered.
TEST(Random, IntegerDrawsAreHalfOpenAndCoverTheRange) {
    eng::Random::Seed(3);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int v = eng::Random::Range(0, 4);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 4);
        seen.insert(v);
    }
    EXPECT_EQ(seen.size(), 4u);
    EXPECT_EQ(eng::Random::Range(5, 5), 5) << "an empty range gives its minimum";
    EXPECT_EQ(eng::Random::Range(5, 2), 5);
    const int wide = eng::Random::Range(INT_MIN, INT_MAX); // the width overflows 32 bits
    // Only the upper bound is worth asserting, since no int lies below INT_MIN.
    EXPECT_LT(wide, INT_MAX);
}

TEST(Random, FloatDrawsStayInTheClosedRange) {
    eng::Random::Seed(4);
    for (int i = 0; i < 2000; ++i) {
        const float v = eng::Random::Range(0.8f, 1.0f);
        ASSERT_GE(v, 0.8f);
        ASSERT_LE(v, 1.0f);
    }
}

TEST(Random, TheSameSeedReplaysTheSameDraws) {
    auto draws = [](std::uint64_t seed) {
        // Seeding inside the lambda restarts the shared generator on each call, so draws made
        // earlier cannot shift the sequence.
        eng::Random::Seed(seed);
        std::vector<int> v;
        for (int i = 0; i < 10; ++i) v.push_back(eng::Random::Range(0, 360));
        return v;
    };
    EXPECT_EQ(draws(42), draws(42));
    EXPECT_NE(draws(42), draws(43));
}

} // namespace
