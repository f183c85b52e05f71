// A recorded run replayed headless ends in the same state; an edited
// recording is caught at the first frame whose state hash differs.
#include <gmock/gmock.h>

#include <fstream>
#include <functional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "support/EngineFixture.h"
#include "support/RunProgram.h"

namespace {

using dktest::RunProgram;
using testing::HasSubstr;

// Into the kitchen, a guest accepted, a dish bought, filled and cooked.
const char* kDay =
    "idle\n"
    "click ZUIWinTitle/BtnEnter\n"
    "idle\n"
    "click ZUIWinCook.CGroupListGuest/#0\n"
    "wait 0.4\n"
    "click ZUIWinCook.CGroupInfoGuest/BtnAccept\n"
    "idle\n"
    "click ZUIWinCook.CGroupListDish/#0\n"
    "wait 0.4\n"
    "click ZUIWinCook.CGroupInfoDish/List/#0\n"
    "click ZUIWinCook.CGroupInfoDish/Head\n"
    "idle\n"
    "click ZUIWinCook.BtnCook\n"
    "idle\n";

// Reads one JSON document per line. A blank or damaged line throws, while a file that cannot be
// opened gives an empty list, so callers check the size or the run's exit code first.
std::vector<nlohmann::json> ReadLines(const std::string& file) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(file);
    for (std::string text; std::getline(in, text);) lines.push_back(nlohmann::json::parse(text));
    return lines;
}

// dump() without an indent puts no line break inside a record, which keeps one record per line.
// The stream closes on return, so the file is complete before a replay opens it.
void WriteLines(const std::string& file, const std::vector<nlohmann::json>& lines) {
    std::ofstream out(file);
    for (auto& l : lines) out << l.dump() << '\n';
}

TEST(ReplayProgramTest, ARecordedDayReplaysToTheSameStateAndAnEditIsCaught) {
    dktest::TempDir dir;
    const std::string recording = (dir.Path() / "day.jsonl").string();
    const auto record = RunProgram({"--headless", "--check-invariants", "--seed", "7", "--record", recording, "--script", "-"}, kDay);
    ASSERT_EQ(record.exitCode, 0) << record.out;

    auto lines = ReadLines(recording);
    // Header, end line and at least one record between them. The assertion also protects front()
    // and back(), which must not be called on an empty list.
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines.front()["seed"], 7);
    EXPECT_EQ(lines.front()["width"], 1280);
    EXPECT_EQ(lines.front()["battleSpeed"], 1);
    EXPECT_TRUE(lines.back().contains("end"));
    std::size_t taps = 0, hashes = 0;
    for (auto& l : lines) {
        // The comparison adds 1 for a press and 0 for any other line. The default covers lines
        // without a kind, such as the header.
        taps += l.value("kind", "") == "down";
        // Counts the hashes that belong to a frame, which are taken on multiples of 60.
        if (l.contains("hash") && l.contains("frame")) {
            ++hashes;
            EXPECT_EQ(l["frame"].get<int>() % 60, 0) << l;
        }
    }
    // The script has seven clicks. Each is recorded as a press and a release, hence the 14 inputs
    // that the replay reports.
    EXPECT_EQ(taps, 7u);
    EXPECT_GE(hashes, 5u);

    const auto replay = RunProgram({"--replay", recording});
    EXPECT_EQ(replay.exitCode, 0) << replay.out;
    EXPECT_THAT(replay.out, HasSubstr("replay: identical: 14 inputs"));

    // The accept button tapped somewhere else: the guest is never taken.
    int downs = 0;
    // Set by the loop to the frame of the last input that was moved, and used below to work out
    // where the replay must notice.
    int editedFrame = -1;
    for (auto& l : lines) {
        if (l.value("kind", "") != "down" && l.value("kind", "") != "up") continue;
        if (l["kind"] == "down") ++downs;
        // The third press is the click on BtnAccept. The count stays at 3 until the next press, so
        // its release is moved too and the tap remains whole.
        if (downs == 3) {
            l["x"] = 2.0;
            l["y"] = 2.0;
            editedFrame = l["frame"];
        }
    }
    const std::string edited = (dir.Path() / "edited.jsonl").string();
    WriteLines(edited, lines);
    const auto diverged = RunProgram({"--replay", edited});
    EXPECT_EQ(diverged.exitCode, 1) << diverged.out;
    // The first multiple of 60 after the edited frame. An edit at frame 130 gives (130 / 60 + 1) *
    // 60 = 180, and one at frame 120 also gives 180, not 120.
    const int firstHashAfter = (editedFrame / 60 + 1) * 60;
    EXPECT_THAT(diverged.out, HasSubstr("replay: the state differs first at frame " + std::to_string(firstHashAfter)));
}

// Here the inputs come from autoplay instead of a script. The replay is given the recording alone,
// so the seed and the taps must all come from that file.
TEST(ReplayProgramTest, TwoCyclesOfAutoplayReplayToTheSameState) {
    dktest::TempDir dir;
    const std::string recording = (dir.Path() / "autoplay.jsonl").string();
    const auto played = RunProgram({"--headless", "--autoplay", "2", "--seed", "5", "--record", recording});
    ASSERT_EQ(played.exitCode, 0) << played.out;
    EXPECT_THAT(played.out, HasSubstr("autoplay: done: 2 cycles"));
    EXPECT_THAT(played.out, HasSubstr("autoplay: cycle 2 at"));
    const auto replay = RunProgram({"--replay", recording});
    EXPECT_EQ(replay.exitCode, 0) << replay.out;
    EXPECT_THAT(replay.out, HasSubstr("replay: identical"));
}

// A recording that cannot be written stops the run, and says so first: autoplay
// and scripts once took the failing write for a tap that missed and played on.
TEST(ReplayProgramTest, AFailingRecordWriteIsTheFirstAndOnlyErrorOfTheRun) {
    dktest::TempDir dir;
    const std::string file = (dir.Path() / "cut.jsonl").string();
    // Writes to /dev/full fail from the first byte, so the header is lost and the start-up fails
    // with 3. The size limits let the header through and fail a later write, which ends a running
    // game with 1.
    const struct {
        const char* name;
        std::string record;
        const char* limit; // a file size limit in KiB, in place of a full disk
        std::vector<std::string> run;
        int exitCode;
        std::string says;
    } cases[] = {
        {"the header, autoplay", "/dev/full", "unlimited", {"--autoplay", "1"}, 3,
         "start-up failed: --record: cannot write \"/dev/full\" (No space left on device)"},
        {"mid-run, autoplay", file, "4", {"--autoplay", "1"}, 1,
         "--record: cannot write \"" + file + "\" (File too large)"},
        {"mid-run, a script", file, "1", {"--script", "-"}, 1, "--record: cannot write \"" + file + "\" (File too large)"},
    };
    for (const auto& c : cases) {
        // Going over the size limit normally kills a process with a signal. Ignoring that signal,
        // which exec preserves, makes the write return an error for the program to report. exec
        // also makes the program's exit code the one seen by the test.
        std::string command = "trap '' XFSZ; ulimit -f " + std::string(c.limit) + "; exec \"$0\" --headless --seed 3 --record \"$1\"";
        // These arguments are pasted into the shell command without quotes, so they must not
        // contain spaces or characters special to the shell.
        for (const std::string& arg : c.run) command += " " + arg;
        // After -c and the command, the shell takes the next two arguments as $0 and $1, here the
        // program and the recording path. Passed this way they need no escaping.
        const auto run = RunProgram({"-c", command, DK_BINARY_PATH, c.record}, kDay, "/bin/sh");
        EXPECT_EQ(run.exitCode, c.exitCode) << c.name << "\n" << run.out;
        const auto first = run.out.find("error: ");
        ASSERT_NE(first, std::string::npos) << c.name;
        // Compares the first error line as a whole, so an earlier complaint about a missed tap
        // would fail even if the right message followed.
        EXPECT_EQ(run.out.substr(first, run.out.find('\n', first) - first), "error: " + c.says) << c.name;
        EXPECT_EQ(run.out.find("error: ", first + 1), std::string::npos) << c.name << ": told once\n" << run.out;
    }
}

TEST(ReplayProgramTest, ABrokenRecordingIsNamedWithItsLine) {
    dktest::TempDir dir;
    const std::string file = (dir.Path() / "broken.jsonl").string();
    // The cut-off line has 27 characters, so the parser runs out of input at column 28. The header
    // without battleSpeed gets as far as "no end line", which shows that the field may be left
    // out.
    const struct {
        const char* text;
        const char* reported;
    } cases[] = {
        {"", "empty; a recording starts with its header line"},
        {"{\"frame\": 1, \"kind\": \"down\", \"x\": 1, \"y\": 1}\n", "broken.jsonl:1: the first line is not a recording header"},
        {"{\"recording\": 2, \"seed\": 1, \"width\": 640, \"height\": 360, \"scene\": \"Title\"}\n{\"frame\": 3, \"kind\": \"poke\", \"x\": 1, \"y\": 1}\n",
         "broken.jsonl:2: unknown kind \"poke\""},
        {"{\"recording\": 2, \"seed\": 1, \"width\": 640, \"height\": 360, \"scene\": \"Title\"}\n{\"frame\": 3, \"kind\": \"down\"",
         "broken.jsonl:2: column 28: invalid JSON"},
        {"{\"recording\": 2, \"seed\": 1, \"width\": 640, \"height\": 360, \"scene\": \"Title\"}\n", "no end line"},
        {"{\"recording\": 2, \"seed\": 1, \"width\": 640, \"height\": 360, \"scene\": \"Title\", \"battleSpeed\": 3}\n",
         "broken.jsonl:1: \"battleSpeed\" must be 1, 2 or 4"},
    };
    for (auto& c : cases) {
        // The temporary stream empties the file, writes the text and closes at the end of this
        // statement, before the program reads it.
        std::ofstream(file) << c.text;
        const auto run = RunProgram({"--replay", file});
        EXPECT_EQ(run.exitCode, 1) << c.text;
        EXPECT_THAT(run.out, HasSubstr(c.reported)) << run.out;
    }
}

// Every way a recorder never writes a file is refused, and an edit that keeps
// the state hashes right is caught by the input tally.
TEST(ReplayProgramTest, ATamperedRecordingIsRefused) {
    dktest::TempDir dir;
    const std::string recording = (dir.Path() / "title.jsonl").string();
    // A short recording is enough: it needs one input and one periodic hash for the edits below to
    // work on.
    const auto record = RunProgram({"--headless", "--seed", "3", "--record", recording, "--script", "-"},
                                   "idle\nclick ZUIWinTitle/BtnEnter\nidle\n");
    ASSERT_EQ(record.exitCode, 0) << record.out;
    const std::vector<nlohmann::json> lines = ReadLines(recording);
    // Finds the first line after the header that has the key. Index 0 is the header, so returning
    // it can mean "not found", which the assertions below turn into a failure.
    auto firstOf = [&](const char* key) {
        for (std::size_t i = 1; i < lines.size(); ++i)
            if (lines[i].contains(key)) return i;
        return std::size_t{0};
    };
    const std::size_t input = firstOf("kind"), hash = firstOf("hash");
    ASSERT_GT(input, 0u);
    ASSERT_GT(hash, 0u);
    using Lines = std::vector<nlohmann::json>;
    // The cases break the header, the rhythm of the hashes, the place of the end line, or the
    // inputs. For a doubled or dropped input the expected text is kept short, so either a state or
    // a tally mismatch may be what reports it.
    const struct {
        const char* name;
        std::function<void(Lines&)> edit;
        const char* reported;
    } cases[] = {
        {"unknown version", [](Lines& l) { l[0]["recording"] = 3; }, ":1: recording version 3 is unknown"},
        {"missing scene", [](Lines& l) { l[0]["scene"] = "Nowhere"; }, ":1: the scene \"Nowhere\" does not exist"},
        {"hash off the grid", [&](Lines& l) { l[hash]["frame"] = 61; }, "a state hash at frame 61; the next one is due at frame 60"},
        {"hash dropped", [&](Lines& l) { l.erase(l.begin() + static_cast<long>(hash)); }, "the next one is due at frame 60"},
        {"hash past the end",
         [](Lines& l) {
             const auto end = l.back()["end"].get<std::uint64_t>();
             // The first hash frame past the end: a run ending at frame 130 gets one at 180. Its
             // zero values do not matter, because the run is over before they could be compared.
             const nlohmann::json late = {{"frame", (end / 60 + 1) * 60}, {"hash", "0"}, {"inputs", 0}, {"inputDigest", "0"}};
             l.insert(l.end() - 1, late);
         },
         "before its state hash of frame"},
        {"end in the middle", [&](Lines& l) { l.push_back(l[input]); }, "a line after the end line"},
        {"end too early", [](Lines& l) { l.insert(l.begin() + 1, l.back()); }, ":2: the run ends at frame"},
        {"input doubled", [&](Lines& l) { l.insert(l.begin() + static_cast<long>(input), l[input]); }, "replay: the"},
        {"input dropped", [&](Lines& l) { l.erase(l.begin() + static_cast<long>(input)); }, "replay: the"},
        {"input after the end",
         [&](Lines& l) {
             nlohmann::json late = l[input];
             // An input in the end frame itself is already too late, so this is the smallest frame
             // that must be refused.
             late["frame"] = l.back()["end"];
             l.insert(l.end() - 1, late);
         },
         "before its input of frame"},
    };
    for (const auto& c : cases) {
        // Each edit works on its own copy. The indices input and hash were found in the unedited
        // lines and would be wrong after an earlier insertion or removal.
        Lines edited = lines;
        c.edit(edited);
        const std::string file = (dir.Path() / "edited.jsonl").string();
        WriteLines(file, edited);
        const auto run = RunProgram({"--replay", file});
        EXPECT_EQ(run.exitCode, 1) << c.name << ": " << run.out;
        EXPECT_THAT(run.out, HasSubstr(c.reported)) << c.name;
        // The reason alone is not enough: a replay that reported a problem and still called the
        // runs identical must fail too.
        EXPECT_THAT(run.out, testing::Not(HasSubstr("identical"))) << c.name;
    }
}

} // namespace
