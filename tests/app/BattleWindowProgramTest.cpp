// The battle window through the program: a whole fight of level 100001 by
// taps, `cell` and `key`; a night from the adventure scene (enter a cell, win,
// the drops in the bag, back on the map); a lost battle; the commands' errors.
#include <gmock/gmock.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "support/EngineFixture.h"
#include "app/ScriptedPlay.h"
#include "support/RunProgram.h"

namespace {

using testing::HasSubstr;
using nlohmann::json;
using dktest::kFight;

class BattleWindowProgramTest : public testing::Test, protected dktest::ScriptedPlay {
protected:
    using dktest::ScriptedPlay::Run; // not the test's own Run
    static const json* Creature(const json& dump, int guid) {
        for (const json& c : dump["Persist"]["BattleData"]["MapData"])
            if (c["GUID"] == guid) return &c;
        return nullptr;
    }
    static int Enemies(const json& dump) {
        int n = 0;
        for (const json& c : dump["Persist"]["BattleData"]["MapData"]) n += c["Camp"] == 2;
        return n;
    }
};

TEST_F(BattleWindowProgramTest, AWholeFightOfTheFirstLevelIsWonByTaps) {
    const auto run = Run("100001", kFight);
    ASSERT_EQ(run.exitCode, 0) << run.out;

    const json armed = Dump("armed");
    EXPECT_EQ(armed["Temp"]["ActionID"], 300003);
    EXPECT_EQ(armed["Persist"]["BattleData"]["SelCreature"], armed["Persist"]["Heroes"][1]["GUID"]);
    const json shot = Dump("shot");
    const int archer = shot["Persist"]["Heroes"][1]["GUID"];
    EXPECT_EQ(shot["Persist"]["Heroes"][1]["Cell"], json::parse("[5, 4, 0]"));
    EXPECT_EQ(shot["Persist"]["Heroes"][1]["SP"], 3);
    EXPECT_EQ(shot["Temp"]["ActionID"], 0);
    EXPECT_EQ((*Creature(shot, archer + 3))["HP"], 20); // the first slime took 12

    const json moved = Dump("moved");
    EXPECT_TRUE(moved["Persist"]["BattleData"]["SelCreature"].is_null()); // Escape dropped it
    EXPECT_EQ((*Creature(moved, archer + 3))["HP"], 8);
    EXPECT_EQ(moved["Persist"]["BattleData"]["Round"], 1);

    const json enemies = Dump("enemies");
    EXPECT_EQ(enemies["Persist"]["BattleData"]["Round"], 3);
    EXPECT_NE((*Creature(enemies, archer + 3))["Cell"], json::parse("[7, 4, 0]")); // the slimes came
    EXPECT_LT(enemies["Persist"]["Heroes"][0]["HP"], 140);                        // and hit

    const json won = Dump("won");
    EXPECT_TRUE(won["Persist"]["BattleData"]["IsOver"]);
    EXPECT_EQ(Enemies(won), 0);
    EXPECT_TRUE(won["Persist"]["DropItems"].empty());
    EXPECT_FALSE(won["Persist"]["ItemsInBag"].empty()); // the drops went into the bag
    for (const char* stage : {"armed", "shot", "moved", "enemies", "won"}) EXPECT_EQ(Dump(stage)["BlockDepth"], 0) << stage;
}

TEST_F(BattleWindowProgramTest, ANightFromTheMapEntersWinsAndComesBack) {
    std::string script = "idle\nDUMP map\nclick ZUIWinBattle.RTransWorldMap/Objs/4,2\nclick ZUIWinBattle.BtnAdEnter\nidle\nDUMP entered\n";
    script += kFight;
    script += "click ZUIWinBattle.BtnBackToWorld\nidle\nDUMP back\n";
    const auto run = Run("BattleBase", script);
    ASSERT_EQ(run.exitCode, 0) << run.out;

    const json map = Dump("map");
    EXPECT_EQ(map["Scenes"], json::parse(R"(["BattleBase"])"));
    EXPECT_EQ(map["BGM"], "battle");
    const json entered = Dump("entered");
    EXPECT_EQ(entered["Scenes"], json::parse(R"(["BattleBase", "100001"])"));
    EXPECT_EQ(entered["Persist"]["Satiety"], 90);
    EXPECT_EQ(entered["Persist"]["HeroWorldCell"], json::parse("[4, 2]"));
    EXPECT_EQ(entered["Persist"]["HeroWorldCellOld"], json::parse("[4, 1]"));
    EXPECT_EQ(entered["Persist"]["BattleData"]["Round"], 1);

    const json won = Dump("won"), back = Dump("back");
    EXPECT_EQ(back["Scenes"], json::parse(R"(["BattleBase"])"));
    EXPECT_TRUE(back["Persist"]["BattleData"].is_null());
    EXPECT_EQ(back["Persist"]["ItemsInBag"], won["Persist"]["ItemsInBag"]);
    EXPECT_FALSE(back["Persist"]["ItemsInBag"].empty());
    EXPECT_EQ(back["Persist"]["HeroWorldCell"], json::parse("[4, 2]")); // a victory stays on the cell
    EXPECT_EQ(back["Temp"]["WorldCellSel"], json::parse("[-2147483648, -2147483648]"));
    for (const json& hero : back["Persist"]["Heroes"]) EXPECT_EQ(hero["SP"], 5);
    EXPECT_EQ(back["BlockDepth"], 0);
}

TEST_F(BattleWindowProgramTest, APartyThatFallsGoesBackToTheCellItCameFrom) {
    // Heroes of 9 HP fall to two slime hits.
    std::ifstream in(std::string(DK_SOURCE_ASSET_DIR) + "/StreamingAssets/Configs/tbhero.json");
    json heroes = json::parse(in, nullptr, true, false);
    for (json& row : heroes) row["HPMax"] = 9;
    dir.Write("StreamingAssets/Configs/tbhero.json", heroes.dump());
    std::string script = "idle\nclick ZUIWinBattle.RTransWorldMap/Objs/4,2\nclick ZUIWinBattle.BtnAdEnter\nidle\n";
    for (int i = 0; i < 30; ++i) script += "key space\nidle 60\n"; // once the battle is over the key does nothing
    script += "DUMP lost\nclick ZUIWinBattle.BtnBackToWorld\nidle\nDUMP back\n";
    const auto run = Run("BattleBase", script, {"--assets", dir.Path().string()});
    ASSERT_EQ(run.exitCode, 0) << run.out;

    const json lost = Dump("lost");
    EXPECT_TRUE(lost["Persist"]["BattleData"]["IsOver"]);
    for (const json& hero : lost["Persist"]["Heroes"]) EXPECT_EQ(hero["HP"], 0);
    const json back = Dump("back");
    for (const json& hero : back["Persist"]["Heroes"]) {
        EXPECT_EQ(hero["HP"], 1);
        EXPECT_EQ(hero["SP"], 5);
    }
    EXPECT_EQ(back["Persist"]["HeroWorldCell"], json::parse("[4, 1]"));
    EXPECT_EQ(back["BlockDepth"], 0);
}

TEST_F(BattleWindowProgramTest, TheBackButtonWithoutAKitchenLogsAndKeepsTheMap) {
    // An overlay whose "Cook" cannot be built stands for a missing or broken kitchen.
    const auto run = Run("BattleBase", "idle\nclick ZUIWinBattle.BtnAdBack\nidle\n"
                                       "click ZUIWinBattle.RTransWorldMap/Objs/4,2\nclick ZUIWinBattle.BtnAdEnter\nidle\nDUMP after\n",
                         {"--assets", std::string(DK_TEST_FIXTURE_DIR) + "/no-kitchen"});
    // The game plays on; the scripted run still fails for the error it logged.
    ASSERT_EQ(run.exitCode, 1) << run.out;
    EXPECT_THAT(run.out, HasSubstr("loading scene \"Cook\" failed"));
    const json after = Dump("after"); // the window still answers: the cell was entered
    EXPECT_EQ(after["Persist"]["Satiety"], 90);
    EXPECT_EQ(after["BlockDepth"], 0);
}

TEST_F(BattleWindowProgramTest, CellAndKeyFailClearly) {
    const struct { const char* scene; const char* script; const char* message; } cases[] = {
        {"BattleBase", "idle\ncell 1 1\n", "<stdin>:2: cell: no battle map is loaded"},
        {"100001", "idle\ncell 400 3\n", "<stdin>:2: cell: (400, 3) lies outside the battle map ("},
        {"100001", "idle\ncell -1 0\n", "<stdin>:2: cell: (-1, 0) lies outside the battle map"},
        {"100001", "idle\ncell x 3\n", "<stdin>:2: argument 1 \"x\" is not an integer"},
        {"100001", "key tab\n", "<stdin>:1: key: \"tab\" is not a key"},
    };
    for (const auto& c : cases) {
        const auto run = Run(c.scene, c.script);
        EXPECT_EQ(run.exitCode, 1) << c.script;
        EXPECT_THAT(run.out, HasSubstr(c.message)) << c.script;
    }
}

} // namespace
