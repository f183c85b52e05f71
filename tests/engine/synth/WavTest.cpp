/*
 * Writes a small stereo buffer to a temporary WAV file, then checks the bytes on disk, header
 * fields first and samples after, and checks that an unwritable path throws.
 */
#include "engine/audio/synth/Wav.h"

#include "engine/Errors.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

// Goes from the highest byte down, so the first byte in the file ends up lowest: 02 01 gives
// 0x0102 = 258.
std::uint32_t Le(const std::vector<unsigned char>& b, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = v << 8 | b[at + i];
    return v;
}

TEST(SynthWav, WritesPlainPcmThatReadsBack) {
    eng::synth::Pcm pcm;
    pcm.channels = 2;
    // Covers both ends of the 16-bit range; 258 has two different bytes, so swapped bytes would
    // read back as 513.
    pcm.samples = {0, 1, -1, 32767, -32768, 258};
    const auto file = std::filesystem::temp_directory_path() / "dk_synth_test.wav";
    eng::synth::WriteWav(pcm, file);

    std::ifstream in(file, std::ios::binary);
    const std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_EQ(b.size(), 44u + 12u);
    EXPECT_EQ(std::memcmp(b.data(), "RIFF", 4), 0);
    // The RIFF size leaves out its own first 8 bytes: 56 - 8 = 48.
    EXPECT_EQ(Le(b, 4, 4), 36u + 12u);
    EXPECT_EQ(std::memcmp(b.data() + 8, "WAVEfmt ", 8), 0);
    EXPECT_EQ(Le(b, 20, 2), 1u);          // integer PCM
    EXPECT_EQ(Le(b, 22, 2), 2u);          // channels
    EXPECT_EQ(Le(b, 24, 4), 44100u);      // sample rate
    EXPECT_EQ(Le(b, 28, 4), 44100u * 4u); // bytes per second
    EXPECT_EQ(Le(b, 32, 2), 4u);          // bytes per frame
    EXPECT_EQ(Le(b, 34, 2), 16u);
    EXPECT_EQ(std::memcmp(b.data() + 36, "data", 4), 0);
    EXPECT_EQ(Le(b, 40, 4), 12u);
    for (std::size_t i = 0; i < pcm.samples.size(); ++i) {
        // The cast restores the sign: 0xFFFF becomes -1.
        EXPECT_EQ(static_cast<std::int16_t>(Le(b, 44 + 2 * i, 2)), pcm.samples[i]);
    }
    std::filesystem::remove(file);
}

TEST(SynthWav, UnwritablePathThrows) {
    EXPECT_THROW(eng::synth::WriteWav({}, "/nonexistent/dir/out.wav"), eng::EngineError);
}

} // namespace
