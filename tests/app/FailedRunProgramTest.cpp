// Runs nobody watches end with a non-zero exit and the broken file named, never
// with a crash, a wait for ever or exit 0 after an error.
#include <gmock/gmock.h>

#include <sys/stat.h>

#include <fstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "support/EngineFixture.h"
#include "support/RunProgram.h"

namespace {

using dktest::RunProgram;
using testing::HasSubstr;
using nlohmann::json;

// A scene with one label of `text` at `fontSize`, unwrapped.
std::string LabelScene(const std::string& text, int fontSize) {
    json scene = json::parse(R"({"nodes": [{"name": "Cam", "components": [{"type": "Camera"}]},
        {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [{"name": "Big", "components": [
            {"type": "RectTransform", "SizeDelta": [100, 20]}, {"type": "Label", "Wrap": false}]}]}]})");
    // Reached by position: the second node is the canvas, its first child is "Big", and that
    // child's second component is the label. Reordering the template breaks this. It is a
    // reference, so the two writes below change scene itself.
    json& label = scene["nodes"][1]["children"][0]["components"][1];
    // Set through the library rather than pasted into the template, so quotes or other special
    // characters in the text are escaped.
    label["Text"] = text;
    label["FontSize"] = fontSize;
    return scene.dump();
}

// An enemy template without its creature component.
std::string EnemyWithoutItsUnit() {
    return R"({"root": {"name": "Slime", "children": [{"name": "Inner", "children": [{"name": "Sprite",
        "components": [{"type": "SpriteRenderer", "Sprite": "enemySlime"}]}]}]}})";
}

TEST(FailedRun, EachFaultExitsNonZeroNamingItsFile) {
    std::string words;
    // Each character takes three bytes in UTF-8, so the text is 2280 bytes long. With wrapping off
    // it stays on one line, which is what makes the bitmap so large.
    for (int i = 0; i < 760; ++i) words += "字";
    // A row writes text to file under a fresh asset folder, adds args to the common ones and feeds
    // script to standard input. In these rows exit code 3 goes with a level that cannot be set up,
    // and 1 with a logged draw error or a bad script line. Where the fault lies in the script, the
    // file is only a filler.
    const struct {
        const char* name;
        const char* file;
        std::string text;
        std::vector<std::string> args;
        std::string script;
        int exitCode;
        std::vector<std::string> says;
    } cases[] = {
        // Under the text limit, but a bitmap of over 2 GiB: a draw error, not a crash.
        {"huge label", "Scenes/Big.json", LabelScene(words, 400), {"--scene", "Big", "--screenshot", "SHOT"}, "", 1,
         {"Label on node 'Canvas/Big' in Scenes/Big.json", "a text bitmap holds at most", "logged 1 error(s)"}},
        {"level set-up at start", "Prefab/Enemy/Slime.json", EnemyWithoutItsUnit(), {"--scene", "100001"}, "", 3,
         {"Levels/100001.tmj: the battle cannot be set up", "in Prefab/Enemy/Slime.json has no component ZUnitCreature"}},
        {"level set-up from the map", "Prefab/Enemy/Slime.json", EnemyWithoutItsUnit(), {"--scene", "BattleBase"},
         "idle\nclick ZUIWinBattle.RTransWorldMap/Objs/4,2\nclick ZUIWinBattle.BtnAdEnter\nidle\n", 3,
         {"the game stopped: Levels/100001.tmj: the battle cannot be set up"}},
        {"frames beyond a day", "Scenes/Unused.json", "{}", {}, "frames 2147483647\n", 1,
         {"<stdin>:1: argument 1 \"2147483647\" is not a count of frames between 0 and 5184000"}},
        {"an endless script line", "Scenes/Unused.json", "{}", {}, "frames 1 " + std::string(5000, '1') + "\n", 1,
         {"<stdin>:1: a line holds at most 4096 bytes"}},
    };
    for (const auto& c : cases) {
        // Made anew for each row, so one row's broken file cannot reach the next run.
        dktest::TempDir dir;
        dir.Write(c.file, c.text);
        std::vector<std::string> args{"--headless", "--seed", "7", "--assets", dir.Path().string()};
        // "SHOT" stands for a path in the temporary folder, which does not exist yet when the
        // table is built.
        for (const std::string& a : c.args) args.push_back(a == "SHOT" ? (dir.Path() / "shot.png").string() : a);
        // "-" makes the program read the script from standard input, hence "<stdin>:1" in the
        // expected messages.
        if (!c.script.empty()) args.insert(args.end(), {"--script", "-"});
        const auto run = RunProgram(args, c.script);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.name << ": " << run.out;
        // Each fragment is searched for separately, so their order in the output does not matter.
        for (const std::string& s : c.says) EXPECT_THAT(run.out, HasSubstr(s)) << c.name;
    }
}

TEST(FailedRun, AScriptIsReadFromAFifo) {
    dktest::TempDir dir;
    const std::string fifo = (dir.Path() / "steps").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // Opening a FIFO for writing blocks until a reader opens it, so this needs its own thread
    // while the program runs below. The stream is a temporary: it closes at the end of the
    // statement, which gives the reader its end of file.
    std::jthread writer([&] { std::ofstream(fifo) << "frames 2\ndump " << (dir.Path() / "d.json").string() << "\n"; });
    const auto run = RunProgram({"--headless", "--script", fifo});
    EXPECT_EQ(run.exitCode, 0) << run.out;
    writer.join();
    std::ifstream dump(dir.Path() / "d.json");
    // A frame count above zero shows that the script was read to its last line and the dump
    // written after frames had run.
    EXPECT_EQ(json::parse(dump)["Frame"].get<int>() > 0, true);
}

} // namespace
