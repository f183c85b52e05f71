// The compact note text: names, durations carried over, rests, chords, repeats.
#include "engine/audio/synth/NoteText.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using eng::synth::Note;
using eng::synth::NoteCursor;
using eng::synth::ParseNoteName;
using eng::synth::ParseNoteText;
using eng::synth::Reader;

// Feeds short note strings to the parser and compares the notes that come out and the beat where
// the cursor stops. The caller owns the cursor and Notes passes it through, so position and last
// duration carry from one call to the next, while a test that wants to start at beat 0 makes a new
// one. ParseNoteName is tested apart from it, on single names.
const eng::FileProblems kFile("test.json");

std::vector<Note> Notes(const std::string& text, NoteCursor& cursor) {
    std::vector<Note> notes;
    // The reader is given this value's address, so it has to be a named local that lives through
    // the parse.
    const nlohmann::json value = text;
    ParseNoteText(text, Reader(&value, "/tracks/0/notes", kFile), true, cursor, notes);
    return notes;
}

struct Expected {
    double beat, beats;
    std::vector<int> pitches;
    double velocity;
};

void ExpectNotes(const std::vector<Note>& actual, const std::vector<Expected>& expected) {
    // ASSERT leaves this helper alone, not the calling test; that is enough to keep the loop from
    // indexing past a shorter result.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE("note " + std::to_string(i));
        EXPECT_DOUBLE_EQ(actual[i].beat, expected[i].beat);
        EXPECT_DOUBLE_EQ(actual[i].beats, expected[i].beats);
        EXPECT_EQ(actual[i].pitches, expected[i].pitches);
        EXPECT_DOUBLE_EQ(actual[i].velocity, expected[i].velocity);
    }
}

TEST(SynthNoteText, NotesRestsAndChordsCarryTheirDuration) {
    NoteCursor cursor;
    const auto notes = Notes("C4:1 E4:0.5 G4 r:1 [C4 E4 G4]:2 x@0.5", cursor);
    // G4 takes over 0.5 from E4, the rest moves the beat from 2 to 3 without adding a note, and
    // the hit takes over 2 from the chord: 5 + 2 ends at 7.
    ExpectNotes(notes, {{0, 1, {60}, 1},
                        {1, 0.5, {64}, 1},
                        {1.5, 0.5, {67}, 1},
                        {3, 2, {60, 64, 67}, 1},
                        {5, 2, {}, 0.5}});
    EXPECT_DOUBLE_EQ(cursor.beat, 7);
}

TEST(SynthNoteText, RepeatGroupsNestAndFractionsMakeTriplets) {
    NoteCursor cursor;
    const auto notes = Notes("((A3:1/3)*3 r:1)*2 Bb3", cursor);
    ASSERT_EQ(notes.size(), 7u);
    // One round is three thirds plus a rest of 1, so the second round starts at beat 2 with note
    // 3.
    EXPECT_DOUBLE_EQ(notes[3].beat, 2.0);
    EXPECT_DOUBLE_EQ(notes[5].beat, 2.0 + 2.0 / 3.0);
    // The last written duration (the rest's) carries on after the group.
    EXPECT_DOUBLE_EQ(notes[6].beat, 4.0);
    EXPECT_DOUBLE_EQ(notes[6].beats, 1.0);
    EXPECT_EQ(notes[6].pitches, std::vector<int>{58});
    EXPECT_DOUBLE_EQ(cursor.beat, 5.0);
}

TEST(SynthNoteText, CursorRunsOnAcrossStrings) {
    NoteCursor cursor;
    Notes("C4:2", cursor);
    const auto second = Notes("D4", cursor);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_DOUBLE_EQ(second[0].beat, 2);
    EXPECT_DOUBLE_EQ(second[0].beats, 2);
}

TEST(SynthNoteText, NoteNames) {
    const std::pair<const char*, std::optional<int>> cases[] = {
        {"A4", 69}, {"C4", 60}, {"C#4", 61}, {"Db4", 61}, {"B#3", 60}, {"Cb4", 59}, {"C-1", 0}, {"G9", 127},
        {"G#9", std::nullopt}, {"Cb-1", std::nullopt}, {"H4", std::nullopt}, {"c4", std::nullopt},
        {"C", std::nullopt}, {"C10", std::nullopt}, {"C4x", std::nullopt}, {"", std::nullopt}};
    // Accidentals may cross the octave, as B#3 = 60 shows, but the result must stay in 0 to 127:
    // G#9 would be 128 and Cb-1 would be -1.
    for (const auto& [name, midi] : cases) EXPECT_EQ(ParseNoteName(name), midi) << name;
}

} // namespace
