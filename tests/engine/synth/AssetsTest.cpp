// Every sound the game ships parses, renders cleanly and fits its use.
#include "SynthTestUtil.h"
#include "support/GameSounds.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

namespace {

using eng::synth::Effect;
using eng::synth::LengthSeconds;
using eng::synth::LoadSoundSource;
using eng::synth::Music;
using eng::synth::Pcm;
using eng::synth::Render;
using synth_test::Peak;

// Checks the shipped sounds first as a set, then one by one. The first test compares the file
// names in the audio folder with the names GameSoundNames gives; the second loads and renders each
// file and measures the samples, with separate limits for music and effects. Both read the folder
// afresh, so a new file is measured at once but fails the set comparison until its name is listed
// too.
const std::filesystem::path kAudio = std::filesystem::path(DK_SOURCE_ASSET_DIR) / "Audio";

// Longer effects, by design.
const std::set<std::string> kLongEffects = {"boil", "dishgood"};

// Squares in double and scales to full scale. With no samples this is 0/0, a NaN, which fails the
// loudness check below.
double Rms(const Pcm& pcm) {
    double sum = 0;
    for (auto s : pcm.samples) sum += double(s) * s;
    return std::sqrt(sum / double(pcm.samples.size())) / 32767.0;
}

TEST(SynthAssets, TheFolderHoldsExactlyTheSoundsTheManagersPreload) {
    std::set<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(kAudio)) found.insert(entry.path().filename().string());
    std::set<std::string> expected;
    for (const auto& name : dktest::GameSoundNames()) expected.insert(name + ".json");
    // Comparing whole sets catches a leftover file as well as a missing one.
    EXPECT_EQ(found, expected);
}

TEST(SynthAssets, EachSoundRendersCleanly) {
    for (const auto& entry : std::filesystem::directory_iterator(kAudio)) {
        const std::string name = entry.path().stem().string();
        SCOPED_TRACE(name);
        const auto source = LoadSoundSource(entry.path());
        const Pcm pcm = Render(source);
        EXPECT_DOUBLE_EQ(pcm.Seconds(), LengthSeconds(source));
        // The ceiling is int(29490.3) + 1 = 29491; the extra one leaves room for rounding.
        EXPECT_LE(Peak(pcm), int(0.9 * 32767) + 1);
        EXPECT_GT(Rms(pcm), 0.03) << "too quiet";

        if (std::holds_alternative<Music>(source.content)) {
            const auto& music = std::get<Music>(source.content);
            EXPECT_TRUE(music.loop);
            EXPECT_EQ(pcm.channels, 2);
            EXPECT_GE(pcm.Seconds(), 30.0);
            EXPECT_LE(pcm.Seconds(), 60.0);
        } else {
            ASSERT_TRUE(std::holds_alternative<Effect>(source.content));
            EXPECT_EQ(pcm.channels, 1);
            EXPECT_LE(pcm.Seconds(), kLongEffects.count(name) ? 2.5 : 1.0);
            // Starts from silence and dies away: no click when played or cut.
            EXPECT_LE(std::abs(int{pcm.samples.front()}), 300);
            EXPECT_LE(std::abs(int{pcm.samples.back()}), 300);
        }
    }
}

} // namespace
