// The hooks a host that paces frames itself uses (the browser's page and its
// tests): start, frames, script text, the dump and where a tap would land.
#include <gmock/gmock.h>

#include <nlohmann/json.hpp>

#include "app/CommandLine.h"
#include "app/Game.h"

namespace {

using nlohmann::json;
using testing::HasSubstr;

TEST(HostHooks, PlayThroughScriptTextAndTellWhereNodesAre) {
    dk::Game game(dk::ParseCommandLine({"--headless", "--seed", "7"}));
    ASSERT_EQ(game.Begin(), dk::kExitOk);
    for (int i = 0; i < 3; ++i) ASSERT_EQ(game.Frame(), dk::Game::kRunning);
    EXPECT_EQ(game.RunScriptText("idle"), "");
    EXPECT_EQ(json::parse(game.DumpState())["Scenes"], json::parse(R"(["Title"])"));

    const json at = json::parse(game.ScreenPointOf("ZUIWinTitle/BtnEnter"));
    ASSERT_TRUE(at.contains("x")) << at;
    EXPECT_GT(at["x"].get<float>(), 0);
    EXPECT_LT(at["x"].get<float>(), 1280);
    EXPECT_LT(at["y"].get<float>(), 720);
    EXPECT_THAT(json::parse(game.ScreenPointOf("ZUIWinTitle/NoSuchButton"))["error"].get<std::string>(),
                HasSubstr("NoSuchButton"));
    EXPECT_THAT(json::parse(game.ScreenPointOf("cell 1 1"))["error"].get<std::string>(), HasSubstr("no battle map"));

    // A bad line names itself and runs nothing after it; the game goes on.
    EXPECT_THAT(game.RunScriptText("idle\nfly away\nclick ZUIWinTitle/BtnEnter"), HasSubstr("script:2"));
    EXPECT_EQ(json::parse(game.DumpState())["Scenes"], json::parse(R"(["Title"])"));
    EXPECT_EQ(game.RunScriptText("click ZUIWinTitle/BtnEnter\nidle"), "");
    EXPECT_EQ(json::parse(game.DumpState())["Scenes"], json::parse(R"(["Cook"])"));
    EXPECT_EQ(game.Frame(), dk::Game::kRunning);
}

TEST(HostHooks, AFailedStartGivesItsExitCode) {
    dk::Game game(dk::ParseCommandLine({"--headless", "--scene", "NoSuchScene"}));
    EXPECT_EQ(game.Begin(), dk::kExitStartupFailed);
}

} // namespace
