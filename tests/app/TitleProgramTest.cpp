// The title through the program: the default first scene, its settings window
// opened and closed by script clicks, and the exit button ending a script with
// exit code 0 before its remaining lines.
#include <gmock/gmock.h>

#include <nlohmann/json.hpp>

#include "support/EngineFixture.h"
#include "support/RunProgram.h"

namespace {

using dktest::RunProgram;
using testing::HasSubstr;
using testing::Not;

// Feeds scripts to the headless program and reads the JSON that its dump command mixes into the
// output. The last dump is found by the last brace that opens a line, which relies on nested
// braces being indented; with no such brace, the first one in the output is taken. Parsing runs to
// the end of the text, so nothing but whitespace may follow that dump.
nlohmann::json LastDump(const std::string& out) {
    const auto start = out.rfind("\n{");
    return nlohmann::json::parse(out.substr(start == std::string::npos ? out.find('{') : start + 1));
}

TEST(TitleProgramTest, SettingsOpenAndCloseOnTheTitle) {
    const auto run = RunProgram({"--headless", "--script", "-"},
                                "idle\nclick ZUIWinTitle/BtnSettings\nidle\nclick ZUIWinSettings.BtnContinue\nidle\ndump\n");
    // Stops here on a failed run, since its output may hold no dump to parse.
    ASSERT_EQ(run.exitCode, 0) << run.out;
    const auto dump = LastDump(run.out);
    EXPECT_EQ(dump["Scenes"], nlohmann::json::array({"Title"}));
    EXPECT_EQ(dump["BGM"], "night");
    EXPECT_EQ(dump["BlockDepth"], 0);
    // Checks both directions at once: the title must be shown and every other listed window
    // hidden.
    for (const auto& w : dump["Windows"])
        EXPECT_EQ(w["Shown"], w["Class"] == "ZUIWinTitle") << w["Class"];
}

TEST(TitleProgramTest, TheExitButtonEndsTheScriptWithCodeZeroAndSkipsTheRest) {
    const auto run = RunProgram({"--headless", "--script", "-"},
                                "idle\nclick ZUIWinTitle/BtnSettings\nidle\nclick ZUIWinSettings.BtnExit\ndump\nclick NoSuchNode\n");
    EXPECT_EQ(run.exitCode, 0) << run.out;
    // Either leftover line would leave its trace in the output: the dump its "Scenes" key, the
    // click its node's name.
    EXPECT_THAT(run.out, Not(HasSubstr("\"Scenes\""))) << "the dump after the exit did not run";
    EXPECT_THAT(run.out, Not(HasSubstr("NoSuchNode")));
}

TEST(TitleProgramTest, TheEnterButtonLoadsTheKitchenBehindTheOverlay) {
    // A stand-in kitchen in an asset overlay: the managers and nothing else.
    dktest::TempDir assets;
    assets.Write("Scenes/Cook.json", R"({ "nodes": [ { "template": "Prefab/Managers" } ] })");
    const auto run = RunProgram({"--headless", "--assets", assets.Path().string(), "--script", "-"},
                                "idle\nclick ZUIWinTitle/BtnEnter\nframes 1\ndump\nwait 0.5\ndump\n");
    ASSERT_EQ(run.exitCode, 0) << run.out;
    // The first dump ends at the first closing brace alone on its line. With begin 10 and end 50,
    // the 42 characters taken run through 51, the brace itself.
    const auto begin = run.out.find('{'), end = run.out.find("\n}\n", begin);
    const auto first = nlohmann::json::parse(run.out.substr(begin, end + 2 - begin));
    EXPECT_EQ(first["Scenes"], nlohmann::json::array({"Title"})) << "the overlay covers the screen first";
    // Input is still blocked one frame after the click, while the title is the only scene listed.
    EXPECT_GT(first["BlockDepth"], 0);
    EXPECT_EQ(LastDump(run.out)["Scenes"], nlohmann::json::array({"Cook"}));
}

} // namespace
