/*
 * Parses a line of note text into timed notes. Parser walks the text once: ParseSequence looks at
 * the next character and passes on to a group, a chord or a plain token, and groups call it again
 * for their contents. Durations and the current beat live in the caller's cursor, so a later text
 * parsed with the same cursor continues where this one ended. Errors leave through the reader's
 * Fail, with a column and, for tokens, their number and text.
 */
#include "engine/audio/synth/NoteText.h"

#include <charconv>
#include <cmath>

#include "engine/core/Portable.h"

namespace eng::synth {

namespace {

constexpr double kMaxNoteBeats = 1024;
constexpr int kMaxRepeat = 256;
// Keeps nested repeats from blowing up into millions of notes.
constexpr std::size_t kMaxNotesPerTrack = 100000;

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// '*' and ']' differ here: a '*' does not end a token, so a repeat count must directly follow its
// \")\". Elsewhere it is read as part of a note name and rejected.
bool EndsPlainToken(char c) {
    return IsSpace(c) || c == '(' || c == ')' || c == '[' || c == ']';
}

std::optional<double> ParsePlainNumber(std::string_view text) {
    double value = 0;
    const char* end = text.data() + text.size();
    const auto result = FromChars(text.data(), end, value);
    // The whole text must be used up, so \"2x\" is no number. Infinity and NaN are refused as
    // well.
    if (result.ec != std::errc() || result.ptr != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

// "0.5", "2", or a fraction like "1/3" for triplets.
std::optional<double> ParseBeats(std::string_view text) {
    const auto slash = text.find('/');
    if (slash == std::string_view::npos) return ParsePlainNumber(text);
    const auto top = ParsePlainNumber(text.substr(0, slash));
    const auto bottom = ParsePlainNumber(text.substr(slash + 1));
    // Only one slash works: in \"1/2/3\" the lower part is \"2/3\", which is not a plain number.
    if (!top || !bottom || *bottom == 0) return std::nullopt;
    return *top / *bottom;
}

class Parser {
public:
    Parser(std::string_view text, const Reader& site, bool hitsAllowed, NoteCursor& cursor, std::vector<Note>& out)
        : text_(text), site_(site), hitsAllowed_(hitsAllowed), cursor_(cursor), out_(out) {}

    void Run() {
        ParseSequence(false);
    }

private:
    // Inside a group it returns with pos_ still on the \")\", which ParseGroup then steps over.
    // Reaching the end of the text there is an error, reported at the innermost open \"(\".
    void ParseSequence(bool inGroup) {
        while (true) {
            SkipSpace();
            if (pos_ >= text_.size()) {
                if (inGroup) FailAt(groupStarts_.back(), "\"(\" is never closed");
                return;
            }
            const char c = text_[pos_];
            if (c == ')') {
                if (!inGroup) FailAt(pos_, "\")\" without a \"(\" before it");
                return;
            }
            if (c == '(') ParseGroup();
            else if (c == '[') ParseChord();
            else if (c == ']') FailAt(pos_, "\"]\" without a \"[\" before it");
            else ParsePlain();
        }
    }

    void ParseGroup() {
        groupStarts_.push_back(pos_);
        ++pos_;
        const double startBeat = cursor_.beat;
        const std::size_t firstNote = out_.size();
        ParseSequence(true);
        ++pos_; // ')'
        groupStarts_.pop_back();
        int count = 1;
        if (pos_ < text_.size() && text_[pos_] == '*') {
            const std::size_t countStart = ++pos_;
            while (pos_ < text_.size() && !EndsPlainToken(text_[pos_])) ++pos_;
            const auto number = ParsePlainNumber(text_.substr(countStart, pos_ - countStart));
            // The test is on the value, so \"2.0\" passes as 2 while \"2.5\" fails.
            if (!number || *number != std::floor(*number) || *number < 1 || *number > kMaxRepeat) {
                FailAt(countStart - 1, "a repeat count must be a whole number from 1 to " +
                                           std::to_string(kMaxRepeat));
            }
            count = static_cast<int>(*number);
        }
        const double length = cursor_.beat - startBeat;
        // Fixed before copying starts, so that the copies are not copied again.
        const std::size_t lastNote = out_.size();
        for (int copy = 1; copy < count; ++copy) {
            for (std::size_t i = firstNote; i < lastNote; ++i) {
                // Copied out first, because adding to the vector may move its elements.
                Note note = out_[i];
                note.beat += copy * length;
                Add(std::move(note));
            }
        }
        // For \"(C4 E4)*3\" from beat 0 with one-beat notes the length is 2: the copies start at
        // beats 2 and 4, and the cursor ends at 6. Rests count towards the length, so they repeat
        // too.
        cursor_.beat = startBeat + count * length;
    }

    void ParseChord() {
        const std::size_t start = pos_;
        const std::size_t close = text_.find(']', pos_);
        if (close == std::string_view::npos) {
            ++tokenNumber_;
            FailAt(start, "\"[\" is never closed");
        }
        pos_ = close + 1;
        while (pos_ < text_.size() && !EndsPlainToken(text_[pos_])) ++pos_;
        ++tokenNumber_;
        const std::string_view token = text_.substr(start, pos_ - start);
        const std::string_view inside = text_.substr(start + 1, close - start - 1);
        const std::string_view suffix = text_.substr(close + 1, pos_ - close - 1);

        Note note;
        std::size_t i = 0;
        while (i < inside.size()) {
            while (i < inside.size() && IsSpace(inside[i])) ++i;
            std::size_t end = i;
            while (end < inside.size() && !IsSpace(inside[end])) ++end;
            if (end == i) break;
            const std::string_view name = inside.substr(i, end - i);
            const auto pitch = ParseNoteName(name);
            if (!pitch) FailToken(start, token, Quote(name) + " is not a note name like C4, F#3 or Bb2");
            note.pitches.push_back(*pitch);
            i = end;
        }
        if (note.pitches.empty()) FailToken(start, token, "a chord needs at least one note");
        // Catches text glued to the bracket, such as \"[C4]E4\", which ReadSuffix would otherwise
        // ignore.
        if (!suffix.empty() && suffix[0] != ':' && suffix[0] != '@') {
            FailToken(start, token, "expected \":beats\" or \"@velocity\" after the chord");
        }
        ReadSuffix(start, token, suffix, note);
        Place(std::move(note));
    }

    // ParseSequence calls this only on a character that belongs to a token, so at least one
    // character is consumed and the loop there makes progress.
    void ParsePlain() {
        const std::size_t start = pos_;
        while (pos_ < text_.size() && !EndsPlainToken(text_[pos_])) ++pos_;
        ++tokenNumber_;
        const std::string_view token = text_.substr(start, pos_ - start);
        // npos is the largest value, so the minimum is the first mark present, or npos when there
        // is none.
        const std::size_t suffixAt = std::min(token.find(':'), token.find('@'));
        const std::string_view name = token.substr(0, suffixAt);
        const std::string_view suffix = suffixAt == std::string_view::npos ? "" : token.substr(suffixAt);

        Note note;
        if (name == "r") {
            // A rest only moves the cursor and adds no note. Its duration carries over like any
            // other, so after \"r:2\" a bare C4 lasts 2 beats.
            ReadSuffix(start, token, suffix, note);
            if (suffix.find('@') != std::string_view::npos) FailToken(start, token, "a rest has no velocity");
            cursor_.beat += note.beats;
            return;
        }
        if (name == "x" && !hitsAllowed_) {
            FailToken(start, token, "x (a hit) needs an instrument whose voices all have their own "
                                    "\"freq\" or \"note\", or are noise");
        }
        // A hit skips this and is placed with an empty pitch list.
        if (name != "x") {
            const auto pitch = ParseNoteName(name);
            if (!pitch) {
                FailToken(start, token, Quote(name) + " is not a note name like C4, F#3 or Bb2, nor r (rest) or x (hit)");
            }
            note.pitches.push_back(*pitch);
        }
        ReadSuffix(start, token, suffix, note);
        Place(std::move(note));
    }

    // ":beats" then "@velocity", both optional. Beats carry over to later notes.
    void ReadSuffix(std::size_t start, std::string_view token, std::string_view suffix, Note& note) {
        std::string_view beatsText, velocityText;
        const std::size_t at = suffix.find('@');
        if (!suffix.empty() && suffix[0] == ':') beatsText = suffix.substr(1, at == std::string_view::npos ? at : at - 1);
        if (at != std::string_view::npos) velocityText = suffix.substr(at + 1);
        if (!suffix.empty() && suffix[0] == ':') {
            const auto beats = ParseBeats(beatsText);
            if (!beats) FailToken(start, token, Quote(beatsText) + " is not a duration in beats");
            if (*beats <= 0) FailToken(start, token, "a duration must be positive, got " + FormatJsonNumber(*beats));
            if (*beats > kMaxNoteBeats) {
                FailToken(start, token, "a duration must be at most " + FormatJsonNumber(kMaxNoteBeats) + " beats");
            }
            cursor_.lastBeats = *beats;
        }
        // Without \":beats\" this is the duration of the token before. Velocity does not carry
        // over: a note without one keeps the default of Note.
        note.beats = cursor_.lastBeats;
        if (at != std::string_view::npos) {
            const auto velocity = ParsePlainNumber(velocityText);
            if (!velocity || *velocity < 0 || *velocity > 1) {
                FailToken(start, token, "a velocity must be a number from 0 to 1");
            }
            note.velocity = *velocity;
        }
    }

    // Notes of one track follow each other, so the cursor moves on by the full duration. Repeated
    // notes bypass this and go to Add with a beat already worked out.
    void Place(Note note) {
        note.beat = cursor_.beat;
        cursor_.beat += note.beats;
        Add(std::move(note));
    }

    void Add(Note note) {
        // Checked for each single note, so nested repeats stop at the limit before they use up
        // memory.
        if (out_.size() >= kMaxNotesPerTrack) {
            site_.Fail("more than " + std::to_string(kMaxNotesPerTrack) + " notes in one track");
        }
        out_.push_back(std::move(note));
    }

    void SkipSpace() {
        while (pos_ < text_.size() && IsSpace(text_[pos_])) ++pos_;
    }

    [[noreturn]] void FailAt(std::size_t at, const std::string& what) const {
        site_.Fail("column " + std::to_string(at + 1) + ": " + what);
    }

    // The number counts notes, rests, hits and chords from 1 within this text; parentheses and
    // repeat counts are not counted. It must be raised before a token can fail.
    [[noreturn]] void FailToken(std::size_t at, std::string_view token, const std::string& what) const {
        site_.Fail("token " + std::to_string(tokenNumber_) + " " + Quote(token) + " (column " +
                   std::to_string(at + 1) + "): " + what);
    }

    std::string_view text_;
    const Reader& site_;
    const bool hitsAllowed_;
    NoteCursor& cursor_;
    std::vector<Note>& out_;
    std::size_t pos_ = 0;
    int tokenNumber_ = 0;
    std::vector<std::size_t> groupStarts_;
};

} // namespace

std::optional<int> ParseNoteName(std::string_view name) {
    // Semitones above C, indexed from the letter A, because octaves change at C.
    static constexpr int kSteps[] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G
    if (name.empty() || name[0] < 'A' || name[0] > 'G') return std::nullopt;
    int pitchClass = kSteps[name[0] - 'A'];
    std::size_t i = 1;
    if (i < name.size() && (name[i] == '#' || name[i] == 'b')) {
        pitchClass += name[i] == '#' ? 1 : -1;
        ++i;
    }
    const std::string_view octaveText = name.substr(i);
    int octave = 0;
    const char* end = octaveText.data() + octaveText.size();
    const auto result = std::from_chars(octaveText.data(), end, octave);
    // Whatever follows the single accidental must be a complete whole number, so \"C\", \"C##4\"
    // and \"C4x\" are refused.
    if (octaveText.empty() || result.ec != std::errc() || result.ptr != end) return std::nullopt;
    if (octave < -1 || octave > 9) return std::nullopt;
    // C4 gives 5 * 12 + 0 = 60. An accidental may cross the octave: B#4 is 72, the same as C5. The
    // check below is still needed, as G#9 would be 128 and Cb-1 would be -1.
    const int midi = (octave + 1) * 12 + pitchClass;
    if (midi < 0 || midi > 127) return std::nullopt;
    return midi;
}

// Notes are appended to `out`. Nothing is rolled back on an error, so `out` and the cursor then
// hold what was read before it.
void ParseNoteText(std::string_view text, const Reader& site, bool hitsAllowed, NoteCursor& cursor,
                   std::vector<Note>& out) {
    Parser(text, site, hitsAllowed, cursor, out).Run();
}

} // namespace eng::synth
