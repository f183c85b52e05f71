// The program as players and scripts run it: exit codes and messages.
#include <gmock/gmock.h>

#include <functional>

#include <nlohmann/json.hpp>

#include "engine/io/Assets.h"
#include "support/EngineFixture.h"
#include "support/ConfigFixtures.h"
#include "support/RunProgram.h"

using ::testing::HasSubstr;

namespace {

// RunProgram is used where it does not matter which stream carries a text. Tests that must tell
// the streams apart call RunProgramSplit.
TEST(Program, HelpAndVersion) {
    auto help = dktest::RunProgram({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_THAT(help.out, HasSubstr("--headless"));
    auto version = dktest::RunProgram({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_THAT(version.out, HasSubstr("duskkitchen "));
}

// Standard output is for what was asked: a pipe into a JSON reader gets the dump alone,
// and the start-up's own lines wait for --verbose, on standard error.
TEST(Program, StandardOutputCarriesOnlyWhatWasAskedFor) {
    const char* startupLines[] = {"存档位置为", "UIWin init over", "配置表读取完毕，准备正式进入游戏"};
    auto quiet = dktest::RunProgramSplit({"--headless", "--script", "-"}, "idle\ndump\n");
    ASSERT_EQ(quiet.exitCode, 0) << quiet.err;
    // The whole output has to parse, so a single log line before or after the dump would fail
    // this.
    EXPECT_TRUE(nlohmann::json::accept(quiet.out)) << quiet.out;
    EXPECT_EQ(quiet.err, "");
    // This script has no dump command, so standard output must stay empty even while the start-up
    // lines go to standard error.
    auto verbose = dktest::RunProgramSplit({"--headless", "--verbose", "--script", "-"}, "idle\n");
    for (const char* line : startupLines) EXPECT_THAT(verbose.err, HasSubstr(line));
    EXPECT_EQ(verbose.out, "");
    for (const char* flag : {"--help", "--version"}) {
        auto r = dktest::RunProgramSplit({flag});
        EXPECT_NE(r.out, "") << flag;
        EXPECT_EQ(r.err, "") << flag;
    }
}

// Covers the four exit codes: 0 for a normal end, 1 for a script that fails while running, 2 for a
// bad argument and 3 for a start-up that fails.
TEST(Program, ExitCodes) {
    dktest::TempDir dir;
    // The name is a number where a string belongs, and the message must point at it by its place
    // in the document, /nodes/0/name.
    dir.Write("Scenes/Bad.json", R"({ "nodes": [ { "name": 3 } ] })");
    struct Case {
        std::vector<std::string> args;
        std::string input;
        int exitCode;
        const char* message;
    } cases[] = {
        {{"--headless"}, "", 0, ""},
        {{"--nope"}, "", 2, "unknown argument"},
        {{"--headless", "--scene", "Missing"}, "", 3, "Scenes/Missing.json: file not found"},
        {{"--headless", "--assets", dir.Path().string(), "--scene", "Bad"}, "", 3,
         "Scenes/Bad.json: /nodes/0/name: expected a string, got an integer"},
        {{"--headless", "--script", "-"}, "frames 2\nfly 3\n", 1, "<stdin>:2: unknown command \"fly\""},
        {{"--headless", "--script", "-"}, "wait -1\n", 1, "<stdin>:1: argument 1 \"-1\""},
        {{"--headless", "--script", "-"}, "dump /no/such/dir/x.json\n", 1, "cannot write"},
    };
    // An empty message matches any output, so the first case checks the exit code alone. In the
    // "fly" case the valid first line shows that the reported number is that of the failing line,
    // 2.
    for (const auto& c : cases) {
        auto r = dktest::RunProgram(c.args, c.input);
        EXPECT_EQ(r.exitCode, c.exitCode) << r.out;
        EXPECT_THAT(r.out, HasSubstr(c.message));
    }
}

// The row is well-formed JSON, so the file parses and the refusal has to come from checking its
// values. The message gives both the row index and the ID.
TEST(Program, BrokenTablesStopTheStartUpWithTheirPlace) {
    dktest::TempDir dir;
    dir.Write("StreamingAssets/Configs/tbhero.json", R"([{ "ID": 100001, "HPMax": 0 }])");
    auto r = dktest::RunProgram({"--headless", "--assets", dir.Path().string()});
    EXPECT_EQ(r.exitCode, 3) << r.out;
    EXPECT_THAT(r.out, HasSubstr("Configs/tbhero.json: row 0 (ID 100001)"));
    // With a script the failure must still win: exit code 3 shows that the run ended as a failed
    // start-up and not as a script error, which would be 1.
    auto scripted = dktest::RunProgram({"--headless", "--assets", dir.Path().string(), "--script", "-"}, "wait 5\n");
    EXPECT_EQ(scripted.exitCode, 3) << "a script does not wait for tables that never come";
}

// A broken file the start-up uses stops it with the file named, and the asset
// check reports the same file, never "0 problems".
TEST(Program, BrokenAssetsOfTheStartUpStopItAndFailTheCheck) {
    // Each case breaks a file at a different level: a wrong type in a sound document, a number too
    // large for a double, which the parser itself rejects with a line and column, and a wrong type
    // inside a component.
    struct Case {
        const char* file;
        const char* text;
        const char* says;
    } cases[] = {
        {"Audio/click.json", R"({"kind": "effect", "voices": 3})", "Audio/click.json: /voices: expected an array"},
        {"Audio/cook.json", "{\n \"kind\": \"music\",\n \"tempo\": 1e999}", "Audio/cook.json: line 3, column"},
        {"Prefab/Managers.json", R"({"root": {"name": "Managers", "components": [{"type": "ZMgrAudio", "prewarmCount": "x"}]}})",
         "Prefab/Managers.json: /root/components/0/prewarmCount"},
    };
    for (const auto& c : cases) {
        dktest::TempDir dir;
        dir.Write(c.file, c.text);
        auto start = dktest::RunProgram({"--headless", "--assets", dir.Path().string()});
        EXPECT_EQ(start.exitCode, 3) << start.out;
        EXPECT_THAT(start.out, HasSubstr(c.says));
        // The check must repeat the same text after "error: ", so a message that differs between
        // the two ways of running fails here.
        auto check = dktest::RunProgram({"--check-assets", "--assets", dir.Path().string()});
        EXPECT_EQ(check.exitCode, 3) << check.out;
        EXPECT_THAT(check.out, HasSubstr(std::string("error: ") + c.says));
    }
}

// A table whose rows all load but do not fit together stops the start-up as
// --check-assets does, instead of failing when a battle first uses the row.
TEST(Program, AMalformedSkillEffectStopsTheStartUpNamingFileRowAndField) {
    // Editing the shipped table keeps its other rows as they are, so the refusal can be traced to
    // the one changed field. If no row had this ID nothing would be edited, and the exit code
    // below would expose it.
    cfg::ConfigDocument skills = dktest::ShippedTable("tbskills");
    for (auto& row : skills)
        if (row["ID"] == 300003) row["Effect"] = {"HP-l2"}; // the archer's shot, a letter for a digit
    dktest::TempDir dir;
    dir.Write("StreamingAssets/Configs/tbskills.json", skills.dump());
    auto start = dktest::RunProgram({"--headless", "--assets", dir.Path().string()});
    EXPECT_EQ(start.exitCode, 3) << start.out;
    EXPECT_THAT(start.out, HasSubstr("error: Configs/tbskills.json: ID 300003: field \"Effect[0]\": \"HP-l2\""));
}

// Every component of the named scene or template in `j` with this type, in file order.
std::vector<nlohmann::json*> ComponentsOf(nlohmann::json& j, const std::string& type) {
    // Collects depth first, a component before those nested in it. The pointers lead into j
    // itself, so that callers can edit through them; they hold until the containers around them
    // are changed or j goes away.
    std::vector<nlohmann::json*> out;
    // The object test must come first, because value() throws when called on anything but an
    // object.
    if (j.is_object() && j.value("type", "") == type) out.push_back(&j);
    // Plain values are not iterated: in this JSON library a loop over a number or string yields
    // that same value once, and the recursion would never end.
    if (j.is_structured())
        for (auto& v : j) {
            auto inner = ComponentsOf(v, type);
            out.insert(out.end(), inner.begin(), inner.end());
        }
    return out;
}

// What a component refuses when it wakes, the check refuses too, with the same file.
TEST(Program, TheCheckRefusesWhatTheComponentsRefuseAtStartUp) {
    // Each case makes one edit to a shipped file and names a scene that uses it. The Slime and
    // Knight templates are reached by starting in level 100001. An edit that takes element [0]
    // relies on the shipped file having such a component.
    const struct {
        const char* file;
        const char* scene;
        std::function<void(nlohmann::json&)> edit;
        const char* says;
    } cases[] = {
        {"Scenes/Title.json", "Title", [](nlohmann::json& j) { (*ComponentsOf(j, "Label")[0])["Text"] = std::string(9000, 'x'); },
         "Text has 9000 bytes"},
        {"Scenes/Title.json", "Title", [](nlohmann::json& j) { (*ComponentsOf(j, "Label")[0])["FontSize"] = 5000; }, "FontSize 5000"},
        {"Scenes/Title.json", "Title", [](nlohmann::json& j) { (*ComponentsOf(j, "Canvas")[0])["ReferenceResolution"] = {0, 360}; },
         "ReferenceResolution [0.000000, 360.000000] must be positive"},
        {"Scenes/BattleBase.json", "BattleBase", [](nlohmann::json& j) { (*ComponentsOf(j, "Camera")[0])["OrthographicSize"] = 0; },
         "OrthographicSize must be above 0"},
        {"Prefab/Enemy/Slime.json", "100001", [](nlohmann::json& j) { (*ComponentsOf(j, "Animator")[0])["Controller"] = "Animators/Nowhere"; },
         "Animators/Nowhere.json"},
        {"Prefab/Enemy/Slime.json", "100001", [](nlohmann::json& j) { j["root"]["components"] = nlohmann::json::array(); },
         "ZUnitCreature"},
        {"Prefab/Hero/Knight.json", "100001", [](nlohmann::json& j) { ComponentsOf(j, "Animator")[0]->erase("Controller"); },
         "has no Controller"},
    };
    for (const auto& c : cases) {
        // The document is read afresh for each case, so the edits do not add up and each message
        // belongs to one change.
        nlohmann::json j = nlohmann::json::parse(eng::ReadTextFile(std::string(DK_SOURCE_ASSET_DIR) + "/" + c.file));
        c.edit(j);
        dktest::TempDir dir;
        dir.Write(c.file, j.dump());
        auto start = dktest::RunProgram({"--headless", "--assets", dir.Path().string(), "--scene", c.scene});
        EXPECT_EQ(start.exitCode, 3) << c.file << ": " << start.out;
        EXPECT_THAT(start.out, HasSubstr(c.says)) << c.file;
        // The check is given no scene, so it has to come upon the broken file by itself. That is
        // why the file name is required in its output as well.
        auto check = dktest::RunProgram({"--check-assets", "--assets", dir.Path().string()});
        EXPECT_EQ(check.exitCode, 3) << c.file << ": " << check.out;
        EXPECT_THAT(check.out, HasSubstr(c.says)) << c.file;
        EXPECT_THAT(check.out, HasSubstr(c.file)) << c.says;
    }
}

// A spawn point where nobody can stand is an error; an obstacle where creatures walk, a warning.
TEST(Program, CheckAssetsJudgesTheCellsOfLevels) {
    // The layer data runs row by row from the top, while the messages count cells from the bottom.
    // Index 1 is therefore column 1 of the top row, reported as (1, 6), and the point at pixel
    // (16, 16) lies in the top-left cell, (0, 6).
    nlohmann::json level = nlohmann::json::parse(eng::ReadTextFile(std::string(DK_SOURCE_ASSET_DIR) + "/Levels/100001.tmj"));
    for (auto& layer : level["layers"]) {
        if (layer["name"] == "Obstacles") layer["data"][1] = 5; // cell 1 of the top row is walkable
        if (layer["name"] == "Points") {
            layer["objects"][0]["x"] = 16; // the top-left cell is a hole
            layer["objects"][0]["y"] = 16;
        }
    }
    dktest::TempDir dir;
    dir.Write("Levels/100001.tmj", level.dump());
    auto r = dktest::RunProgram({"--check-assets", "--assets", dir.Path().string()});
    // The spawn point alone accounts for the exit code, since the obstacle is reported as a
    // warning. Both must appear in one run.
    EXPECT_EQ(r.exitCode, 3) << r.out;
    EXPECT_THAT(r.out, HasSubstr("error: Levels/100001.tmj: object 0: the spawn point stands on cell (0, 6), which has no Walkable tile"));
    EXPECT_THAT(r.out, HasSubstr("warning: Levels/100001.tmj: layer \"Obstacles\": 1 tile(s) on walkable cells, the first at (1, 6)"));
}

// The wait gives the demo four seconds to run before the dump. The level's name is looked for with
// its quotes, as the dump writes strings.
TEST(Program, TheDemoPlaysWithoutErrors) {
    auto r = dktest::RunProgram({"--headless", "--scene", "Demo", "--script", "-"}, "wait 4\ndump\n");
    EXPECT_EQ(r.exitCode, 0) << r.out;
    EXPECT_THAT(r.out, ::testing::Not(HasSubstr("error")));
    EXPECT_THAT(r.out, HasSubstr("\"100002\"")) << "the demo loads its level next to itself";
}

TEST(Program, GalleryWindowsMessageBoxAndSkyChangeThroughClicks) {
    // The waits let one window change finish before the next click is aimed, as a click needs an
    // active node on the screen. The message box is confirmed before the sky button is used.
    const std::string script =
        "idle\nclick GalleryControls.BtnWindows\nwait 0.5\nclick ZUIWinGalleryA.BtnNext\nwait 0.5\n"
        "click GalleryControls.BtnMessage\nwait 0.5\nclick ZUIWinMsgBox.BtnConfirm\nwait 0.5\n"
        "click GalleryControls.BtnSky\nidle\ndump\n";
    auto r = dktest::RunProgram({"--headless", "--scene", "Gallery", "--script", "-"}, script);
    ASSERT_EQ(r.exitCode, 0) << r.out;
    // Parsing starts at the first brace because other output may come before the dump. The
    // assertion above keeps a failed run, which may have no brace at all, from reaching this line.
    const auto dump = nlohmann::json::parse(r.out.substr(r.out.find('{')));
    // A depth of zero at the end means that each block on input taken during the window changes
    // was released again.
    EXPECT_EQ(dump["BlockDepth"], 0);
    EXPECT_EQ(dump["Windows"][0]["Class"], "ZUIWinGalleryB") << "the last window shown is on top";
    EXPECT_EQ(dump["Windows"][0]["Shown"], true);
    EXPECT_EQ(dump["Temp"]["IsDay"], true) << "the sky turned from night to day behind the overlay";
}

// The tests that break one file on purpose rest on this one: with the shipped assets in order, the
// errors they see come from their own edits.
TEST(Program, TheShippedAssetsPassTheCheck) {
    auto r = dktest::RunProgram({"--check-assets"});
    EXPECT_EQ(r.exitCode, 0) << r.out;
    EXPECT_THAT(r.out, HasSubstr("0 error(s)"));
}

// One hero row carries several faults at once, and the check must go on after the first to report
// them all. The overlay file stands in for the whole table, so the heroes it leaves out are
// missing.
TEST(Program, CheckAssetsNamesEachProblem) {
    dktest::TempDir dir;
    dir.Write("StreamingAssets/Configs/tbhero.json", R"([{ "ID": 100001, "Prefab": "Knight", "Icon": "noSuchSprite",
        "Name": "阿铁", "HPMax": 140, "Skills": [999999], "Mobility": 3, "Desc": "" }])");
    auto r = dktest::RunProgram({"--check-assets", "--assets", dir.Path().string()});
    EXPECT_EQ(r.exitCode, 3) << r.out;
    EXPECT_THAT(r.out, HasSubstr("Configs/tbhero.json: ID 100001: field \"Skills"));
    EXPECT_THAT(r.out, HasSubstr("noSuchSprite"));
    EXPECT_THAT(r.out, HasSubstr("100002")) << "the missing party members are reported too";
}

TEST(Program, CheckAssetsFindsSpawnPointsOfUnknownEnemies) {
    dktest::TempDir dir;
    // The level is edited as text. The searched property must occur exactly as written here: if it
    // did not, find would return npos and replace would throw.
    std::string level = eng::ReadTextFile(std::string(DK_SOURCE_ASSET_DIR) + "/Levels/100001.tmj");
    const std::string heroSlot = R"("name": "SpawnID", "type": "int", "value": 0})";
    level.replace(level.find(heroSlot), heroSlot.size(), R"("name": "SpawnID", "type": "int", "value": 424242})");
    // Saved under another number, the edited level leaves the shipped 100001 as it was, and the
    // report must name the new file.
    dir.Write("Levels/100009.tmj", level);
    dir.Write("Levels/tiles.tsj", eng::ReadTextFile(std::string(DK_SOURCE_ASSET_DIR) + "/Levels/tiles.tsj"));
    auto r = dktest::RunProgram({"--check-assets", "--assets", dir.Path().string()});
    EXPECT_EQ(r.exitCode, 3);
    EXPECT_THAT(r.out, HasSubstr("Levels/100009.tmj"));
    EXPECT_THAT(r.out, HasSubstr("424242"));
}

TEST(Program, DumpReportsLoadedScenesAfterScriptedFrames) {
    // The ten frames pass within the 19 that the load and the fade take, so they add nothing to
    // the total. The idle covers the remaining 9, and half a second at 60 frames per second adds
    // 30, which makes 49.
    auto r = dktest::RunProgram({"--headless", "--script", "-"}, "frames 10\nidle 5\nwait 0.5\ndump\n");
    ASSERT_EQ(r.exitCode, 0) << r.out;
    const auto start = r.out.find('{');
    ASSERT_NE(start, std::string::npos) << r.out;
    // The dump is the last thing the script writes, so everything from the first brace on has to
    // be one document.
    const auto dump = nlohmann::json::parse(r.out.substr(start));
    EXPECT_EQ(dump["Scenes"], nlohmann::json::array({"Title"}));
    // The load's frame, the title window's 0.3 s fade-in (which idle waits out), then the wait.
    EXPECT_EQ(dump["Frame"], 1 + 18 + 30);
    EXPECT_EQ(dump["Persist"]["Money"], 5000);
    EXPECT_EQ(dump["Persist"]["BattleData"], nullptr);
    EXPECT_EQ(dump["Temp"]["ListIndex"], -1);
    EXPECT_EQ(dump["Temp"]["ActionCells"], nlohmann::json::array());
}

} // namespace
