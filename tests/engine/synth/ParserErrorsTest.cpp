// Every bad source is refused with the file, the JSON pointer and the problem.
#include "SynthTestUtil.h"

#include "engine/Errors.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

using eng::AssetError;
using testing::HasSubstr;
using synth_test::Parse;

// Runs a table of faulty sources through the parser and checks the error thrown for each: its
// file, its place and a part of its message. A row becomes one named test, so a new fault usually
// needs just a new row. The tests after the table cover what a row can't hold conveniently: a song
// built in a loop, a broken file on disk and a path that doesn't exist.
struct BadSource {
    const char* name;
    const char* json;
    const char* where;
    const char* problem;
};

// One good voice and one good instrument, spliced into the bad cases.
#define VOICE R"({"wave": "sine", "freq": 440, "duration": 0.1})"
// A pitched instrument for the music rows. These macros are bare string literals, so the compiler
// joins them to the raw strings beside them; the commas around them belong to the rows.
#define LEAD R"("instruments": {"lead": {"voices": [{"wave": "square"}]}})"
// A noise instrument, which accepts the hit x. Rows about song length or track count use it so
// that the hits themselves pass and the intended fault is the one reported.
#define DRUM R"("instruments": {"drum": {"voices": [{"wave": "noise"}]}})"

// Each row should hold a single fault, or the parser may report another one first. An empty place
// means the document root, and a slash inside a key is written ~1, so a/b gives a~1b. Columns
// count from 1: in "C4 E4 H4" the third token starts at column 7. Tokens are counted anew in each
// string of an array. Length limits are passed by arithmetic: 100 bars of 4 beats at 60 bpm last
// 400 s, over the 300 allowed. StrayClose needs the j delimiter because its notes end in a bracket
// and a quote, which would close a plain raw string.
const BadSource kBadSources[] = {
    {"NotAnObject", "[]", "", "expected an object, got an array"},
    {"NoKind", "{}", "", "missing field \"kind\""},
    {"UnknownKind", R"({"kind": "song"})", "/kind", "unknown value \"song\""},
    {"UnknownTopField", R"({"kind": "effect", "volume": 1, "voices": [)" VOICE "]}", "/volume", "unknown field \"volume\""},
    {"CommentNotText", R"({"kind": "effect", "comment": 3, "voices": [)" VOICE "]}", "/comment", "expected a string"},
    {"NoVoices", R"({"kind": "effect", "voices": []})", "/voices", "1 to 64 voices"},
    {"UnknownWave", R"({"kind": "effect", "voices": [{"wave": "sin", "freq": 440, "duration": 0.1}]})", "/voices/0/wave",
     "unknown value \"sin\""},
    {"DurationWrongKind", R"({"kind": "effect", "voices": [{"wave": "sine", "freq": 440, "duration": "0.1"}]})",
     "/voices/0/duration", "expected a number, got a string"},
    {"NegativeDuration", R"({"kind": "effect", "voices": [{"wave": "sine", "freq": 440, "duration": -1}]})",
     "/voices/0/duration", "got -1"},
    {"MissingPitch", R"({"kind": "effect", "voices": [)" VOICE R"(, {"wave": "saw", "duration": 0.1}]})", "/voices/1",
     "missing field \"freq\" or \"note\""},
    {"BadVoiceNote", R"({"kind": "effect", "voices": [{"wave": "sine", "note": "H4", "duration": 0.1}]})",
     "/voices/0/note", "\"H4\" is not a note name"},
    {"DutyOnSine", R"({"kind": "effect", "voices": [{"wave": "sine", "duty": 0.3, "freq": 440, "duration": 0.1}]})",
     "/voices/0/duty", "only for square"},
    {"PitchOnNoise", R"({"kind": "effect", "voices": [{"wave": "noise", "freq": 440, "duration": 0.1}]})",
     "/voices/0/freq", "no meaning for noise"},
    {"SustainAboveOne",
     R"({"kind": "effect", "voices": [{"wave": "sine", "freq": 440, "duration": 0.1, "envelope": {"sustain": 2}}]})",
     "/voices/0/envelope/sustain", "between 0 and 1"},
    {"FilterWithoutCutoff",
     R"({"kind": "effect", "voices": [{"wave": "noise", "duration": 0.1, "filter": {"type": "lowpass"}}]})",
     "/voices/0/filter/cutoff", "expected a number, got nothing (the field is missing)"},
    {"EffectTooLong",
     R"({"kind": "effect", "voices": [{"wave": "sine", "freq": 440, "duration": 1, "repeat": {"count": 100, "every": 1}}]})",
     "/voices/0", "at most 60 s"},

    {"NoSongLength", R"({"kind": "music", "tempo": 120, )" LEAD R"(, "tracks": []})", "", "either \"bars\" or \"beats\""},
    {"TempoZero", R"({"kind": "music", "tempo": 0, "bars": 1, )" LEAD R"(, "tracks": []})", "/tempo", "between 20 and 400"},
    {"SongTooLong", R"({"kind": "music", "tempo": 60, "bars": 100, )" LEAD R"(, "tracks": []})", "/bars", "at most 300 s"},
    {"UnknownInstrument", R"({"kind": "music", "tempo": 120, "bars": 1, )" LEAD R"(, "tracks": [{"instrument": "leed", "notes": "C4"}]})",
     "/tracks/0/instrument", "unknown instrument \"leed\" (defined: lead)"},
    {"EscapedInstrumentName", R"({"kind": "music", "tempo": 120, "bars": 1, "instruments": {"a/b": {"voices": [{"wave": "sin"}]}}, "tracks": []})",
     "/instruments/a~1b/voices/0/wave", "unknown value \"sin\""},
    {"BadNoteName", R"({"kind": "music", "tempo": 120, "bars": 1, )" LEAD R"(, "tracks": [{"instrument": "lead", "notes": "C4 E4 H4"}]})",
     "/tracks/0/notes", "token 3 \"H4\" (column 7): \"H4\" is not a note name"},
    {"BadNoteInSecondString", R"({"kind": "music", "tempo": 120, "bars": 2, )" LEAD R"(, "tracks": [{"instrument": "lead", "notes": ["C4:4", "C4 c4"]}]})",
     "/tracks/0/notes/1", "token 2 \"c4\""},
    {"NegativeNoteDuration", R"({"kind": "music", "tempo": 120, "bars": 1, )" LEAD R"(, "tracks": [{"instrument": "lead", "notes": "C4:-1"}]})",
     "/tracks/0/notes", "a duration must be positive, got -1"},
    {"DurationNotANumber", R"({"kind": "music", "tempo": 120, "bars": 1, )" LEAD R"(, "tracks": [{"instrument": "lead", "notes": "C4:one"}]})",
     "/tracks/0/notes", "\"one\" is not a duration"},
    {"VelocityTooHigh", R"({"kind": "music", "tempo": 120, "bars": 1, )" LEAD R"(, "tracks": [{"instrument": "lead", "notes": "C4@2"}]})",
     "/tracks/0/notes", "velocity must be a number from 0 to 1"},
    {"UnclosedChord", R"({"kind": "music", "tempo": 120, "bars": 1, )" LEAD R"(, "tracks": [{"instrument": "lead", "notes": "C4 [C4 E4"}]})",
     "/tracks/0/notes", "\"[\" is never closed"},
    {"UnclosedGroup", R"({"kind": "music", "tempo": 120, "bars": 1, )" LEAD R"(, "tracks": [{"instrument": "lead", "notes": "(C4 E4"}]})",
     "/tracks/0/notes", "column 1: \"(\" is never closed"},
    {"StrayClose", R"({"kind": "music", "tempo": 120, "bars": 1, )" LEAD R"j(, "tracks": [{"instrument": "lead", "notes": "C4 )"}]})j",
     "/tracks/0/notes", "\")\" without a \"(\""},
    {"RepeatZero", R"({"kind": "music", "tempo": 120, "bars": 1, )" LEAD R"(, "tracks": [{"instrument": "lead", "notes": "(C4)*0"}]})",
     "/tracks/0/notes", "repeat count"},
    {"HitOnPitchedInstrument", R"({"kind": "music", "tempo": 120, "bars": 1, )" LEAD R"(, "tracks": [{"instrument": "lead", "notes": "x"}]})",
     "/tracks/0/notes", "x (a hit) needs"},
    {"TrackLongerThanSong", R"({"kind": "music", "tempo": 120, "bars": 1, )" DRUM R"(, "tracks": [{"instrument": "drum", "notes": "x:3 x:2"}]})",
     "/tracks/0/notes", "the notes last 5 beats, longer than the song (4 beats)"},
    {"OnlyRests", R"({"kind": "music", "tempo": 120, "bars": 1, )" DRUM R"(, "tracks": [{"instrument": "drum", "notes": "  "}]})",
     "/tracks/0/notes", "there are no notes"},
    {"NotesWrongKind", R"({"kind": "music", "tempo": 120, "bars": 1, )" DRUM R"(, "tracks": [{"instrument": "drum", "notes": 4}]})",
     "/tracks/0/notes", "expected a string or an array of strings, got an integer"},
    {"StartInInstrumentVoice", R"({"kind": "music", "tempo": 120, "bars": 1, "instruments": {"a": {"voices": [{"wave": "sine", "start": 1}]}}, "tracks": []})",
     "/instruments/a/voices/0/start", "unknown field \"start\""},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as
// BadSource. Without it a failure would show the struct's raw bytes instead of the row's name.
void PrintTo(const BadSource& bad, std::ostream* out) {
    *out << bad.name;
}

class SynthParseErrors : public testing::TestWithParam<BadSource> {};

// An accepted source fails through FAIL, which returns from the test; an exception of another type
// isn't caught here and fails the test as well.
TEST_P(SynthParseErrors, NamesFilePointerAndProblem) {
    const BadSource& bad = GetParam();
    try {
        Parse(bad.json);
        FAIL() << "accepted: " << bad.json;
    } catch (const AssetError& e) {
        // Parse is given text and no path, so the same fixed file name is expected for all rows.
        EXPECT_EQ(e.File(), "test.json");
        // The place must match in full, with the whole message printed on a mismatch since it
        // usually tells which fault was found instead.
        EXPECT_EQ(e.Where(), bad.where) << e.what();
        // A part of the message is enough, so the wording around it can change without touching
        // the table.
        EXPECT_THAT(e.Problem(), HasSubstr(bad.problem));
    }
}

// The row's name becomes part of the test's name, so it must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Table, SynthParseErrors, testing::ValuesIn(kBadSources),
                         [](const testing::TestParamInfo<BadSource>& info) { return std::string(info.param.name); });

// Builds 65 valid tracks, one over the limit, so the count is all there is to refuse.
TEST(SynthLoad, ASongHasAtMost64Tracks) {
    std::string tracks;
    // The first track gets no comma before it; a leading one would make the JSON itself invalid
    // and hide the limit.
    for (int i = 0; i < 65; ++i) tracks += std::string(i ? ", " : "") + R"({"instrument": "drum", "notes": "x"})";
    const std::string song = R"({"kind": "music", "tempo": 120, "bars": 1, )" DRUM R"(, "tracks": [)" + tracks + "]}";
    try {
        Parse(song);
        FAIL() << "65 tracks accepted";
    } catch (const AssetError& e) {
        // The error points at the array as a whole, not at the track that is one too many.
        EXPECT_EQ(e.Where(), "/tracks");
        EXPECT_THAT(e.Problem(), HasSubstr("at most 64 tracks"));
    }
}

TEST(SynthLoad, BrokenJsonNamesTheLine) {
    const auto file = std::filesystem::temp_directory_path() / "dk_synth_broken.json";
    std::ofstream(file) << "{\n  \"kind\": \"effect\",\n  \"voices\": [,]\n}\n";
    try {
        eng::synth::LoadSoundSource(file);
        FAIL();
    } catch (const AssetError& e) {
        // Compared with forward slashes, which generic_string gives on Windows too.
        EXPECT_EQ(e.File(), file.generic_string());
        // Text that doesn't parse has no tree for a JSON pointer to point into, so the place is a
        // line and column instead.
        EXPECT_EQ(e.Where(), "line 3, column 14");
        EXPECT_THAT(e.Problem(), HasSubstr("invalid JSON"));
    }
    std::filesystem::remove(file);
}

// A file that can't be opened must come out as the same exception type as bad content, so callers
// need one catch for both.
TEST(SynthLoad, MissingFileIsAnAssetError) {
    EXPECT_THROW(eng::synth::LoadSoundSource("/nonexistent/dk/click.json"), AssetError);
}

} // namespace
