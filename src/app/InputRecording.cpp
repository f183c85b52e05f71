/*
 * Writes a run's inputs and state hashes as one JSON object per line, and reads such a file back
 * into a Recording. InputRecorder writes the header on construction, then expects input and hash
 * lines in frame order and the end line last; ReadRecording enforces that order and throws
 * ScriptError at the first line that breaks it. Both directions use the same tables of kind names.
 * InputTally digests the same JSON text that an input line holds, so a change to that text changes
 * the digests too.
 */
#include "app/InputRecording.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <utility>

#include "app/Script.h"
#include "engine/Errors.h"
#include "engine/serial/SceneLoader.h"

namespace dk {
namespace {

using Type = eng::PointerInput::Type;
using Nav = eng::NavigationInput;

// These names are the file format: renaming one makes recordings that hold the old name
// unreadable. ReadInput searches all three tables for a name, so each name must be unique across
// them, not just within its own.
constexpr std::pair<Type, const char*> kPointerKinds[] = {
    {Type::Move, "move"}, {Type::Down, "down"}, {Type::Up, "up"}, {Type::Wheel, "wheel"}, {Type::Leave, "leave"}};
constexpr std::pair<Nav, const char*> kNavigationKinds[] = {
    {Nav::Up, "nav-up"},     {Nav::Down, "nav-down"},         {Nav::Left, "nav-left"},     {Nav::Right, "nav-right"},
    {Nav::Next, "nav-next"}, {Nav::Previous, "nav-previous"}, {Nav::Submit, "nav-submit"}, {Nav::Cancel, "cancel"},
    {Nav::Drop, "drop"}};
using Key = eng::KeyInput;
// A key needs a row here to be written and read back under its own name.
constexpr std::pair<Key, const char*> kKeyKinds[] = {
    {Key::Enter, "key-enter"}, {Key::Space, "key-space"}, {Key::Escape, "key-escape"}, {Key::Digit1, "key-1"},
    {Key::Digit2, "key-2"},    {Key::Digit3, "key-3"},    {Key::Digit4, "key-4"},      {Key::Digit5, "key-5"},
    {Key::Digit6, "key-6"},    {Key::Digit7, "key-7"},    {Key::Digit8, "key-8"},      {Key::Digit9, "key-9"},
    {Key::N, "key-n"}};
using Kind = RecordedInput::Kind;

// Pads to 16 digits, so equal values give equal text: 255 becomes 00000000000000ff. The 17th char
// holds the terminator.
std::string Hex(std::uint64_t h) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
    return text;
}


std::string KindName(const RecordedInput& in) {
    if (in.kind == Kind::Navigation) {
        for (auto& [nav, name] : kNavigationKinds)
            if (nav == in.navigation) return name;
    }
    if (in.kind == Kind::Key) {
        for (auto& [key, name] : kKeyKinds)
            if (key == in.key) return name;
    }
    for (auto& [type, name] : kPointerKinds)
        if (type == in.pointer.type) return name;
    return "?";
}

} // namespace

// Rounds the position to whole pixels for reading, so (12.4, 40) on frame 90 gives "frame 90: down
// (12, 40)". The recording itself keeps the unrounded values.
std::string DescribeInput(const RecordedInput& in) {
    std::string s = "frame " + std::to_string(in.frame) + ": " + KindName(in);
    if (in.kind == Kind::Pointer)
        s += " (" + std::to_string(std::lround(in.pointer.position.x)) + ", " + std::to_string(std::lround(in.pointer.position.y)) + ")";
    return s;
}

// Hashes the dump's serialised text. The JSON library sorts object keys, so the order in which
// fields were added doesn't matter, but the order of array elements does.
std::string StateHash(const nlohmann::json& dump) {
    // Hashes are stored in recordings, so changing the start value, the multiplier or the order of
    // the two steps would make existing files disagree with new runs.
    std::uint64_t h = 1469598103934665603ull; // FNV-1a
    // Unsigned, because a signed char above 127 would be sign-extended and flip the upper bits of
    // h as well, giving different hashes on different platforms.
    for (unsigned char c : dump.dump()) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return Hex(h);
}

namespace {

// Floats widen to double without loss and are printed with enough digits to read back as the same
// value, so a replayed position equals the recorded one.
nlohmann::json InputLine(const RecordedInput& in) {
    nlohmann::json line = {{"frame", in.frame}, {"kind", KindName(in)}};
    if (in.kind == Kind::Pointer) {
        line["x"] = in.pointer.position.x;
        line["y"] = in.pointer.position.y;
        line["pointer"] = in.pointer.pointerId;
        line["touch"] = in.pointer.touch;
        if (in.pointer.type == Type::Wheel) line["wheel"] = {in.pointer.wheel.x, in.pointer.wheel.y};
    }
    return line;
}

nlohmann::json HashFields(const std::string& hash, const InputTally& inputs) {
    return {{"hash", hash}, {"inputs", inputs.count}, {"inputDigest", inputs.Digest()}};
}

} // namespace

// Carries the digest on from the previous input, so it depends on order and, since the line holds
// the frame, on timing: the same tap one frame later gives another digest.
void InputTally::Add(const RecordedInput& input) {
    ++count;
    for (unsigned char c : InputLine(input).dump()) {
        digest ^= c;
        digest *= 1099511628211ull;
    }
}

std::string InputTally::Digest() const { return Hex(digest); }

// Opens the member file_, as the parameter has been moved from by then; file_ must therefore be
// declared before out_.
InputRecorder::InputRecorder(std::string file, const RecordingHeader& header) : file_(std::move(file)), out_(file_) {
    if (!out_) throw RecordingFailed("--record: cannot write \"" + file_ + "\"");
    Line({{"recording", kRecordingVersion}, {"seed", header.seed}, {"width", header.width}, {"height", header.height},
          {"scene", header.scene}, {"headless", header.headless}, {"battleSpeed", header.battleSpeed}});
}

// Throws at the first failed write only. failed_ is set before the throw, so later calls, such as
// End while the run winds down, drop their line silently.
void InputRecorder::Line(const nlohmann::json& line) {
    if (failed_) return;
    out_ << line.dump() << '\n';
    out_.flush(); // a run that stops on a broken invariant still leaves its inputs
    if (out_) return;
    failed_ = true;
    throw RecordingFailed("--record: cannot write \"" + file_ + "\" (" + std::strerror(errno) + ")");
}

void InputRecorder::Input(const RecordedInput& in) { Line(InputLine(in)); }

void InputRecorder::Hash(std::uint64_t frame, const std::string& hash, const InputTally& inputs) {
    nlohmann::json line = HashFields(hash, inputs);
    line["frame"] = frame;
    Line(line);
}

// An end line carries "hash" as well, so the reader has to look for "end" before it looks for
// "hash".
void InputRecorder::End(std::uint64_t frame, const std::string& hash, const InputTally& inputs) {
    nlohmann::json line = HashFields(hash, inputs);
    line["end"] = frame;
    Line(line);
}

namespace {

// Reads the fields of one line, failing in the reader's words with the line named.
class LineFields {
public:
    // Keeps a reference to the line, which must outlive this object; the place is stored as its
    // own string.
    LineFields(const nlohmann::json& line, std::string where) : line_(line), where_(std::move(where)) {}

    // The checks below rely on this not returning: they go on to use the value without a further
    // test.
    [[noreturn]] void Fail(const std::string& what) const { throw ScriptError(where_ + what); }

    const nlohmann::json& Get(const char* key) const {
        auto it = line_.find(key);
        if (it == line_.end()) Fail("\"" + std::string(key) + "\" is missing");
        return *it;
    }
    std::uint64_t Count(const char* key) const {
        const auto& v = Get(key);
        // Accepts 60 but not -1 or 60.0, which JSON holds as signed and floating-point numbers.
        if (!v.is_number_unsigned()) Fail("\"" + std::string(key) + "\" must be a whole number 0 or more");
        return v.get<std::uint64_t>();
    }
    int Pixels(const char* key) const {
        const std::uint64_t v = Count(key);
        // Checked at 64 bits, before the cast, so a huge value can't shrink into the range.
        if (v < 1 || v > 8192) Fail("\"" + std::string(key) + "\" must lie between 1 and 8192");
        return static_cast<int>(v);
    }
    // Takes the value rather than looking it up, so it also serves the two elements of "wheel";
    // key is only for the message.
    float Number(const nlohmann::json& v, const char* key) const {
        if (!v.is_number() || !std::isfinite(v.get<double>()) || std::fabs(v.get<double>()) > 1e6)
            Fail("\"" + std::string(key) + "\" must be a number of pixels");
        return v.get<float>();
    }
    std::string Text(const char* key) const {
        const auto& v = Get(key);
        if (!v.is_string()) Fail("\"" + std::string(key) + "\" must be a string");
        return v.get<std::string>();
    }
    // Only a missing field yields the fallback; one that is present with the wrong type or out of
    // range fails.
    int Integer(const char* key, int low, int high, int fallback) const {
        auto it = line_.find(key);
        if (it == line_.end()) return fallback;
        if (!it->is_number_integer() || it->get<std::int64_t>() < low || it->get<std::int64_t>() > high)
            Fail("\"" + std::string(key) + "\" must be a whole number between " + std::to_string(low) + " and " +
                 std::to_string(high));
        return static_cast<int>(it->get<std::int64_t>());
    }
    bool Flag(const char* key, bool fallback) const {
        auto it = line_.find(key);
        if (it == line_.end()) return fallback;
        if (!it->is_boolean()) Fail("\"" + std::string(key) + "\" must be true or false");
        return it->get<bool>();
    }
    // Braces evaluate left to right, so a line lacking several fields reports "hash" first.
    HashLine Hash() const { return {Text("hash"), Count("inputs"), Text("inputDigest")}; }

private:
    const nlohmann::json& line_;
    std::string where_;
};

RecordingHeader ReadHeader(const LineFields& f, const nlohmann::json& line) {
    if (!line.contains("recording")) f.Fail("the first line is not a recording header");
    const auto& version = line["recording"];
    // Tested before the other fields, so a file of another version gets this message and not a
    // complaint about some missing field.
    if (!version.is_number_integer() || version.get<std::int64_t>() != kRecordingVersion)
        f.Fail("recording version " + version.dump() + " is unknown (this game reads version " +
               std::to_string(kRecordingVersion) + "; record the run again)");
    RecordingHeader h;
    h.seed = f.Count("seed");
    h.width = f.Pixels("width");
    h.height = f.Pixels("height");
    h.scene = f.Text("scene");
    // The scene must be a bare name: "a/b", "..", and an empty string all fail.
    if (h.scene.empty() || h.scene.find_first_of("/\\") != std::string::npos || h.scene.find("..") != std::string::npos)
        f.Fail("\"" + h.scene + "\" is not a scene name");
    h.headless = f.Flag("headless", true);
    h.battleSpeed = f.Integer("battleSpeed", 1, 4, 1);
    // The range check above lets 3 through.
    if (h.battleSpeed == 3) f.Fail("\"battleSpeed\" must be 1, 2 or 4");
    return h;
}

// A pointer name sets only the pointer type, so this relies on a new RecordedInput starting as
// Kind::Pointer. Position is required for pointer inputs, while "pointer" and "touch" have
// defaults.
RecordedInput ReadInput(const LineFields& f, std::uint64_t frame) {
    RecordedInput input;
    input.frame = frame;
    const std::string kind = f.Text("kind");
    bool known = false;
    for (auto& [nav, name] : kNavigationKinds)
        if (kind == name) known = true, input.kind = Kind::Navigation, input.navigation = nav;
    for (auto& [key, name] : kKeyKinds)
        if (kind == name) known = true, input.kind = Kind::Key, input.key = key;
    for (auto& [type, name] : kPointerKinds)
        if (kind == name) known = true, input.pointer.type = type;
    if (!known) f.Fail("unknown kind \"" + kind + "\"");
    if (input.kind == Kind::Pointer) {
        input.pointer.position = {f.Number(f.Get("x"), "x"), f.Number(f.Get("y"), "y")};
        input.pointer.pointerId = f.Integer("pointer", -1000000, 1000000, eng::kScriptPointerId);
        input.pointer.touch = f.Flag("touch", true);
        if (input.pointer.type == Type::Wheel) {
            const auto& wheel = f.Get("wheel");
            if (!wheel.is_array() || wheel.size() != 2) f.Fail("\"wheel\" must be [dx, dy]");
            input.pointer.wheel = {f.Number(wheel[0], "wheel"), f.Number(wheel[1], "wheel")};
        }
    }
    return input;
}

} // namespace

Recording ReadRecording(const std::string& file) {
    std::ifstream in(file);
    if (!in) throw ScriptError(file + ": cannot be opened");
    Recording r;
    std::string text;
    int number = 0;
    bool header = false;
    std::uint64_t lastHash = 0; // the frame of the last state hash (0: none yet)
    while (std::getline(in, text)) {
        // Blank lines count too, so the number in a message matches the one an editor shows.
        ++number;
        const std::string where = file + ":" + std::to_string(number) + ": ";
        if (text.empty()) continue;
        nlohmann::json line;
        try {
            line = eng::ParseJsonText(text, file);
        } catch (const eng::AssetError& e) {
            // The place is "line 1, column C" of the one line parsed.
            const std::string& place = e.Where();
            const std::size_t column = place.find("column");
            throw ScriptError(where + (column == std::string::npos ? "" : place.substr(column) + ": ") + e.Problem());
        }
        const LineFields f(line, where);
        if (!line.is_object()) f.Fail("expected a JSON object");
        if (!header) {
            r.header = ReadHeader(f, line);
            header = true;
            continue;
        }
        if (r.endFrame) f.Fail("a line after the end line");
        if (line.contains("end")) {
            const std::uint64_t end = f.Count("end");
            // A hash is due at each multiple of kHashEveryFrames, the end frame included. If that
            // were 60 and the last hash at 120, an end at 179 would pass and one at 180 would
            // fail.
            if (end >= lastHash + kHashEveryFrames)
                f.Fail("the run ends at frame " + std::to_string(end) + ", but the state hash of frame " +
                       std::to_string(lastHash + kHashEveryFrames) + " is missing");
            if (end < lastHash)
                f.Fail("the run ends at frame " + std::to_string(end) + ", before its state hash of frame " +
                       std::to_string(lastHash));
            // An input of frame F needs the step to F + 1, so the last one possible is at end - 1.
            if (!r.inputs.empty() && r.inputs.back().frame >= end)
                f.Fail("the run ends at frame " + std::to_string(end) + ", before its input of frame " +
                       std::to_string(r.inputs.back().frame));
            r.endFrame = end;
            r.end = f.Hash();
            continue;
        }
        const std::uint64_t frame = f.Count("frame");
        if (line.contains("hash")) {
            // With lastHash starting at 0, the first hash is due at kHashEveryFrames, not at frame
            // 0; a skipped or repeated one fails here.
            if (frame != lastHash + kHashEveryFrames)
                f.Fail("a state hash at frame " + std::to_string(frame) + "; the next one is due at frame " +
                       std::to_string(lastHash + kHashEveryFrames));
            r.hashes[frame] = f.Hash();
            lastHash = frame;
            continue;
        }
        // An input of frame F is processed while F steps to F + 1, after the hash of frame F.
        if ((!r.inputs.empty() && frame < r.inputs.back().frame) || frame < lastHash)
            f.Fail("frames go backwards");
        // Several inputs may share a frame; they keep their order in the file.
        r.inputs.push_back(ReadInput(f, frame));
    }
    // getline stops the loop at the end of the file and on a read error alike. Asking first keeps
    // a read error from being reported as a missing header or end line.
    if (in.bad()) throw ScriptError(file + ": cannot be read");
    if (!header) throw ScriptError(file + ": empty; a recording starts with its header line");
    if (!r.endFrame) throw ScriptError(file + ": no end line; was the recording cut short?");
    return r;
}

} // namespace dk
