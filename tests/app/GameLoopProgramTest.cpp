// One whole cycle of the game through the input path alone, as a player plays
// it: the title, a day in the kitchen (a guest, a dish bought, cooked and
// served), the night (a cell entered, the battle won, back on the map), the
// kitchen again, and the settings window back to the title, which resets the
// game. Every stage is checked in the dump, and no input block is ever left up.
#include <gmock/gmock.h>

#include "app/ScriptedPlay.h"

namespace {

using nlohmann::json;

TEST(GameLoopProgram, TitleKitchenNightAndBackToTheTitle) {
    dktest::ScriptedPlay play;
    std::string script =
        "idle\nDUMP title\n"
        "click ZUIWinTitle/BtnEnter\nidle\nDUMP cook\n"
        // The farmer, and the stew: both recipe rows bought, the board filled, cooked.
        "click ZUIWinCook.CGroupListGuest/#0\nwait 0.4\nclick ZUIWinCook.CGroupInfoGuest/BtnAccept\nidle\n"
        "click ZUIWinCook.CGroupListDish/#0\nwait 0.4\n"
        "click ZUIWinCook.CGroupInfoDish/List/#0\nclick ZUIWinCook.CGroupInfoDish/List/#1\n"
        "click ZUIWinCook.CGroupInfoDish/Head\nidle\n"
        "click ZUIWinCook.BtnCook\nidle\nDUMP cooked\n"
        "click ZUIWinCook.BtnServe\nidle\nDUMP night\n"
        "click ZUIWinBattle.RTransWorldMap/Objs/4,2\nclick ZUIWinBattle.BtnAdEnter\nidle\nDUMP entered\n";
    script += dktest::kFight;
    script +=
        "click ZUIWinBattle.BtnBackToWorld\nidle\nDUMP map\n"
        "click ZUIWinBattle.BtnAdBack\nidle\nwait 1\nidle\nDUMP day\n"
        "click ZUIWinCook.BtnSettings\nidle\nclick ZUIWinSettings.BtnMain\nidle\nDUMP again\n";
    const auto run = play.Run("", script);
    ASSERT_EQ(run.exitCode, 0) << run.out;

    const json title = play.Dump("title"), cook = play.Dump("cook"), cooked = play.Dump("cooked");
    EXPECT_EQ(title["Scenes"], json::parse(R"(["Title"])"));
    EXPECT_EQ(cook["Scenes"], json::parse(R"(["Cook"])"));
    EXPECT_EQ(cooked["Persist"]["Money"], 5000 - 24 - 4);
    const json night = play.Dump("night");
    EXPECT_EQ(night["Scenes"], json::parse(R"(["BattleBase"])"));
    EXPECT_GT(night["Persist"]["Money"], cooked["Persist"]["Money"]) << "the guest paid for the stew";
    const json entered = play.Dump("entered");
    EXPECT_EQ(entered["Scenes"], json::parse(R"(["BattleBase", "100001"])"));
    EXPECT_EQ(entered["Persist"]["Satiety"], 90);
    const json won = play.Dump("won"), map = play.Dump("map"), day = play.Dump("day");
    EXPECT_TRUE(won["Persist"]["BattleData"]["IsOver"]);
    EXPECT_EQ(map["Scenes"], json::parse(R"(["BattleBase"])"));
    EXPECT_FALSE(map["Persist"]["ItemsInBag"].empty()) << "the drops went into the bag";
    EXPECT_EQ(day["Scenes"], json::parse(R"(["Cook"])"));
    EXPECT_EQ(day["Persist"]["ItemsInBag"], map["Persist"]["ItemsInBag"]);
    const json again = play.Dump("again");
    EXPECT_EQ(again["Scenes"], json::parse(R"(["Title"])"));
    EXPECT_EQ(again["Persist"]["Money"], 5000);
    EXPECT_TRUE(again["Persist"]["ItemsInBag"].empty());
    for (const char* stage : {"title", "cook", "cooked", "night", "entered", "won", "map", "day", "again"})
        EXPECT_EQ(play.Dump(stage)["BlockDepth"], 0) << stage;
}

} // namespace
