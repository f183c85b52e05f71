// What the renderer promises: exact lengths known up front, the same samples
// every time, no clipping, the right pitch, and loops that carry over their seam.
#include "SynthTestUtil.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using eng::synth::LengthSeconds;
using eng::synth::Pcm;
using eng::synth::Render;
using synth_test::Frequency;
using synth_test::Parse;
using synth_test::Peak;

// Parses small JSON sources, renders them and measures the samples: length, peak, frequency and
// differences between two renders. Exact comparisons are used where the renderer must be
// deterministic or silent, tolerances where rounding or filtering comes in. Stereo samples are
// interleaved with left first, so a frame number is doubled before it is used as an index or
// handed to Peak. Many measuring windows are placed by hand to miss attacks, releases and note
// borders, and must move if a source's times change.
constexpr int kFullScale = 32767;

// A little of everything: repeats with jitter, noise, filter sweep, FM, echo.
const char* const kEffect = R"({"kind": "effect", "voices": [
    {"wave": "noise", "start": 0.1, "duration": 0.2, "filter": {"type": "bandpass", "cutoff": 500, "cutoffTo": 4000},
     "envelope": {"release": 0.05}},
    {"wave": "fm", "note": "A5", "fm": {"ratio": 2, "index": 3, "indexTo": 0}, "duration": 0.05,
     "repeat": {"count": 3, "every": 0.05, "timeJitter": 0.02, "pitchJitter": 2, "gainJitter": 0.5}}]})";

// A printf format as well as JSON: Song fills in the loop flag, so any other percent sign added
// here would have to be doubled.
const char* const kSong = R"({"kind": "music", "tempo": 120, "bars": 1, "loop": %s,
    "instruments": {
      "keys": {"voices": [{"wave": "saw", "filter": {"type": "lowpass", "cutoff": 2000},
                           "envelope": {"attack": 0.01, "release": 0.5}}]},
      "hat": {"voices": [{"wave": "noise", "envelope": {"decay": 0.05, "sustain": 0}}]}},
    "tracks": [
      {"instrument": "keys", "notes": "r:1 [C4 E4 G4]:3", "echo": {"beats": 0.5, "feedback": 0.5}},
      {"instrument": "hat", "pan": 0.5, "notes": "x:0.5"}]})";

// Writes the flag as a JSON word. The text must fit the buffer: snprintf cuts a longer one short,
// which would then fail to parse.
std::string Song(bool loop) {
    char text[2048];
    std::snprintf(text, sizeof text, kSong, loop ? "true" : "false");
    return text;
}

TEST(SynthRender, LengthIsKnownWithoutRendering) {
    struct Case {
        std::string json;
        double seconds;
    };
    const Case cases[] = {
        // start 0.1 + held 0.2 + release 0.05
        {R"({"kind": "effect", "voices": [{"wave": "sine", "freq": 300, "start": 0.1, "duration": 0.2, "envelope": {"release": 0.05}}]})", 0.35},
        // Without sustain the voice ends with its decay (1 ms attack + 0.1 s), held or not.
        {R"({"kind": "effect", "voices": [{"wave": "sine", "freq": 300, "duration": 1, "envelope": {"attack": 0, "decay": 0.1, "sustain": 0}}]})", 0.101},
        // A loop is exactly its bars: 4 beats at 120 bpm.
        {Song(true), 2.0},
    };
    for (const Case& c : cases) {
        const auto source = Parse(c.json);
        // A length is a whole number of samples, so it may be off by half a sample at most: 0.101
        // s is 4454.1 samples, for which 4454 passes and 4455 doesn't.
        EXPECT_NEAR(LengthSeconds(source), c.seconds, 0.5 / 44100) << c.json;
        EXPECT_DOUBLE_EQ(Render(source).Seconds(), LengthSeconds(source)) << c.json;
    }
    // Jitter, echo tails and releases past the last bar are all counted.
    for (const std::string& json : {std::string(kEffect), Song(false)}) {
        const auto source = Parse(json);
        EXPECT_DOUBLE_EQ(Render(source).Seconds(), LengthSeconds(source)) << json;
    }
    // The chord is held to the end of the bar at 2 s and releases for 0.5 s, which makes 2.5; the
    // echo has to add to that.
    EXPECT_GT(LengthSeconds(Parse(Song(false))), 2.5);
}

// The sources hold noise and jitter, and each render starts from a fresh parse, so their random
// numbers may depend neither on the clock nor on an earlier render.
TEST(SynthRender, SameSourceGivesSameSamples) {
    for (const std::string& json : {std::string(kEffect), Song(true)}) {
        const Pcm first = Render(Parse(json));
        const Pcm again = Render(Parse(json));
        EXPECT_EQ(first.samples, again.samples);
        // Two silent renders would be equal too, so the sound must also be heard.
        EXPECT_GT(Peak(first), kFullScale / 20) << "silent: " << json;
    }
}

TEST(SynthRender, LoudMixIsBroughtDownWithoutClipping) {
    const auto hot = Parse(R"({"kind": "effect", "gain": 4, "voices": [
        {"wave": "square", "freq": 110, "duration": 0.3, "gain": 4},
        {"wave": "saw", "freq": 165, "duration": 0.3, "gain": 4},
        {"wave": "noise", "duration": 0.3, "gain": 4}]})");
    const Pcm pcm = Render(hot);
    EXPECT_LE(Peak(pcm), int(0.9 * kFullScale) + 1);
    // Voice gain 4 times effect gain 4 asks for 16 times the level. The peak must land just under
    // the 0.9 ceiling: above 27851 shows the mix wasn't turned down further than needed.
    EXPECT_GT(Peak(pcm), int(0.85 * kFullScale));
}

TEST(SynthRender, QuietSoundKeepsItsLevelAndPitch) {
    const Pcm pcm = Render(Parse(R"({"kind": "effect", "voices": [
        {"wave": "sine", "note": "A4", "duration": 0.5, "gain": 0.5, "envelope": {"attack": 0.01, "sustain": 1}}]})"));
    EXPECT_EQ(pcm.channels, 1);
    EXPECT_EQ(pcm.sampleRate, 44100);
    // Half gain stays half: a mix below the ceiling isn't raised to meet it.
    EXPECT_NEAR(Peak(pcm), 0.5 * kFullScale, 0.01 * kFullScale);
    // The window starts after the attack, which ends at sample 441, and stops before the note's
    // end at 22050.
    EXPECT_NEAR(Frequency(pcm, 2000, 20000), 440.0, 1.0);
    // No click at either end: it starts from silence and fades back to it.
    EXPECT_EQ(pcm.samples.front(), 0);
    EXPECT_LE(std::abs(int{pcm.samples.back()}), 2);
}

TEST(SynthRender, GlideEndsOnItsTarget) {
    const Pcm pcm = Render(Parse(R"({"kind": "effect", "voices": [
        {"wave": "triangle", "freq": 440, "duration": 0.6, "glide": {"semitones": -12, "time": 0.2},
         "envelope": {"sustain": 1}}]})"));
    // Twelve semitones down halves 440 to 220. Measuring starts at 0.3 s, after the 0.2 s glide,
    // so a pitch that kept falling would show.
    EXPECT_NEAR(Frequency(pcm, 0.3 * 44100, 0.6 * 44100), 220.0, 1.0);
}

TEST(SynthRender, NoteNamesPlayTheirPitchAndVelocityScalesRepeats) {
    const Pcm pcm = Render(Parse(R"({"kind": "music", "tempo": 60, "beats": 2,
        "instruments": {"flute": {"voices": [{"wave": "sine", "envelope": {"sustain": 1}}]}},
        "tracks": [{"instrument": "flute", "gain": 0.5, "notes": "E5:1 E5@0.5"}]})"));
    ASSERT_EQ(pcm.channels, 2);
    EXPECT_NEAR(Frequency(pcm, 10000, 40000), 659.26, 1.0);
    // The second note is the first one again, at half the level.
    const int first = Peak(pcm, 2 * 10000, 2 * 40000), second = Peak(pcm, 2 * 54100, 2 * 84100);
    EXPECT_NEAR(second, first / 2, first / 50);
}

// Three notes in one chord and three tracks with one note each must mix to the same sound, filter
// sweep and envelope included. The low gain leaves headroom for the added voices.
TEST(SynthRender, ChordSoundsLikeItsNotesPlayedTogether) {
    const char* const instrument = R"("instruments": {"keys": {"voices": [{"wave": "saw",
        "filter": {"type": "lowpass", "cutoff": 3000, "cutoffTo": 800}, "envelope": {"decay": 0.3, "sustain": 0.5}}]}})";
    const Pcm chord = Render(Parse(std::string(R"({"kind": "music", "tempo": 120, "beats": 2, "gain": 0.2, )") +
                                   instrument + R"(, "tracks": [{"instrument": "keys", "notes": "[C4 E4 G4]:2"}]})"));
    const Pcm apart = Render(Parse(std::string(R"({"kind": "music", "tempo": 120, "beats": 2, "gain": 0.2, )") +
                                   instrument + R"(, "tracks": [{"instrument": "keys", "notes": "C4:2"},
                                   {"instrument": "keys", "notes": "E4:2"}, {"instrument": "keys", "notes": "G4:2"}]})"));
    ASSERT_EQ(chord.samples.size(), apart.samples.size());
    int worst = 0;
    for (std::size_t i = 0; i < chord.samples.size(); ++i) worst = std::max(worst, std::abs(chord.samples[i] - apart.samples[i]));
    // A difference of 2 out of 32767 allows for rounding when the notes are summed in another way.
    EXPECT_LE(worst, 2);
    EXPECT_GT(Peak(chord), kFullScale / 10);
}

TEST(SynthRender, PanAndEchoShapeTheStereoTrack) {
    const Pcm pcm = Render(Parse(R"({"kind": "music", "tempo": 120, "beats": 4,
        "instruments": {"blip": {"voices": [{"wave": "sine", "envelope": {"decay": 0.05, "sustain": 0}}]}},
        "tracks": [{"instrument": "blip", "pan": -1, "gain": 0.5, "notes": "A4:4", "echo": {"beats": 1, "feedback": 0.5, "mix": 0.5}}]})"));
    int right = 0;
    // Odd indexes are the right channel. Panned fully left, it must be exactly zero, echoes
    // included.
    for (std::size_t i = 1; i < pcm.samples.size(); i += 2) right = std::max(right, std::abs(int{pcm.samples[i]}));
    EXPECT_EQ(right, 0);
    // Echoes every beat (0.5 s), each half the one before.
    const auto leftPeak = [&](double from) { return Peak(pcm, 2 * std::size_t(from * 44100), 2 * std::size_t((from + 0.1) * 44100)); };
    EXPECT_NEAR(leftPeak(0.5), leftPeak(0.0) / 2, leftPeak(0.0) / 20);
    EXPECT_NEAR(leftPeak(1.0), leftPeak(0.0) / 4, leftPeak(0.0) / 20);
    // Halfway between the note and its first echo the blip has died away, which shows that the
    // echoes are separate and not a smear.
    EXPECT_LT(leftPeak(0.25), leftPeak(0.0) / 50);
}

TEST(SynthRender, LoopCarriesItsTailOverTheSeam) {
    // The chord rings from beat 1 to the end and then releases: in a loop that
    // release is heard before beat 1, where a one-shot is silent.
    const std::string song = R"({"kind": "music", "tempo": 120, "bars": 1, "loop": %s,
        "instruments": {"keys": {"voices": [{"wave": "saw", "envelope": {"attack": 0.01, "release": 0.5}}]}},
        "tracks": [{"instrument": "keys", "notes": "r:1 [C4 E4 G4]:3"}]})";
    const auto render = [&](const char* loop) {
        std::string json = song;
        // Replaces the first placeholder found; if the text had none, find would return npos and
        // replace would throw.
        json.replace(json.find("%s"), 2, loop);
        return Render(Parse(json));
    };
    const Pcm loop = render("true"), once = render("false");
    // Beat 1 starts at frame 22050 at 120 bpm. Stopping 50 frames earlier keeps the chord's own
    // attack out, so what is heard there in the loop is the release carried over from the end.
    const std::size_t beforeBeatOne = 2 * 22000;
    EXPECT_GT(Peak(loop, 0, beforeBeatOne), kFullScale / 20);
    EXPECT_EQ(Peak(once, 0, beforeBeatOne), 0);
    // No jump at the seam beyond the signal's own sample-to-sample motion.
    const auto& s = loop.samples;
    const std::size_t n = s.size();
    int motion = 0;
    // Two samples back is the same channel one frame earlier. The largest step over the last 20
    // frames serves as the measure of normal motion.
    for (std::size_t i = n - 40; i < n; ++i) motion = std::max(motion, std::abs(s[i] - s[i - 2]));
    // When the loop restarts, the first left sample follows the last left one, and the next line
    // does the same for the right. The 2 allows for rounding.
    EXPECT_LE(std::abs(s[0] - s[n - 2]), motion + 2);
    EXPECT_LE(std::abs(s[1] - s[n - 1]), motion + 2);
}

} // namespace
