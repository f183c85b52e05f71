// The battle window through the program: a whole fight of level 100001 by
// taps, `cell` and `key`; a night from the adventure scene (enter a cell, win,
// the drops in the bag, back on the map); a lost battle; the commands' errors;
// undoing a move, a bag item used up, the battle speed, a skipped banner, and
// a hero at satiety 0 saying why it cannot act.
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
        {"100001", "key f13\n", "<stdin>:1: key: \"f13\" is not a key (enter, space, escape, tab, shift+tab"},
    };
    for (const auto& c : cases) {
        const auto run = Run(c.scene, c.script);
        EXPECT_EQ(run.exitCode, 1) << c.script;
        EXPECT_THAT(run.out, HasSubstr(c.message)) << c.script;
    }
}

TEST_F(BattleWindowProgramTest, RevertTakesAMoveBackUntilTheHeroActs) {
    const auto run = Run("100001", "idle\ncell 1 4\ncell 5 4\nidle\nDUMP moved\nclick ZUIWinBattle.BtnRevert\nidle\nDUMP undone\n"
                                   "cell 1 4\ncell 3 4\nidle\ncell 3 4\nwait 0.3\n"
                                   "click ZUIWinBattle.TransHeroActions/Skills/List/#0\ncell 7 4\nidle\nclick ZUIWinBattle.BtnRevert\n");
    // The last click fails: once the archer has shot, there is no move to take back.
    EXPECT_EQ(run.exitCode, 1) << run.out;
    EXPECT_THAT(run.out, HasSubstr("<stdin>:17: click: node 'Canvas/WinBattle/BattleFace/BtnRevert' in Prefab/UI/WinBattle.json is inactive"));
    const json moved = Dump("moved"), undone = Dump("undone");
    const int archer = moved["Persist"]["Heroes"][1]["GUID"];
    EXPECT_EQ((*Creature(moved, archer))["Cell"], json::parse("[5, 4, 0]"));
    EXPECT_TRUE((*Creature(moved, archer))["IsMoved"]);
    EXPECT_EQ((*Creature(undone, archer))["Cell"], json::parse("[1, 4, 0]"));
    EXPECT_FALSE((*Creature(undone, archer))["IsMoved"]);
    EXPECT_EQ(undone["Persist"]["BattleData"]["SelCreature"], archer); // still selected, where it started
    EXPECT_EQ(undone["BlockDepth"], 0);
}

TEST_F(BattleWindowProgramTest, ABagItemCostsSPAndIsUsedUp) {
    // Every enemy drops one pepper bomb: the first night's fight fills the bag with three.
    std::ifstream in(std::string(DK_SOURCE_ASSET_DIR) + "/StreamingAssets/Configs/tbenemy.json");
    json enemies = json::parse(in, nullptr, true, false);
    for (json& row : enemies) {
        row["DropNumRange"] = json::parse("[1, 1]");
        row["DropChance"] = json::parse("[[590001, 100]]");
    }
    dir.Write("StreamingAssets/Configs/tbenemy.json", enemies.dump());
    std::string script = "idle\nclick ZUIWinBattle.RTransWorldMap/Objs/4,2\nclick ZUIWinBattle.BtnAdEnter\nidle\n";
    script += kFight;
    script += "click ZUIWinBattle.BtnBackToWorld\nidle\nclick ZUIWinBattle.RTransWorldMap/Objs/3,3\n"
              "click ZUIWinBattle.BtnAdEnter\nidle\nDUMP second\n"
              // The knight crosses to the bridge and throws a bomb at the goblin beyond it.
              "cell 3 1\ncell 2 3\nidle\nclick ZUIWinBattle.BtnBag\nwait 0.3\n"
              "click ZUIWinBattle.TransHeroActions/Bag/List/#0\ncell 1 4\nidle\nDUMP thrown\n";
    const auto run = Run("BattleBase", script, {"--assets", dir.Path().string()});
    ASSERT_EQ(run.exitCode, 0) << run.out;

    const json second = Dump("second"), thrown = Dump("thrown");
    EXPECT_EQ(second["Persist"]["ItemsInBag"], json::parse("[[590001, 3]]"));
    EXPECT_EQ(thrown["Persist"]["ItemsInBag"], json::parse("[[590001, 2]]"));
    const json& knight = thrown["Persist"]["Heroes"][0];
    EXPECT_EQ(knight["SP"], 4); // the bomb's skill row costs 1
    EXPECT_EQ(knight["Cell"], json::parse("[2, 3, 0]"));
    bool hit = false;
    for (const json& c : thrown["Persist"]["BattleData"]["MapData"])
        if (c["Cell"] == json::parse("[1, 4, 0]")) hit = c["HP"] == 23; // 48 less the bomb's 25
    EXPECT_TRUE(hit);
}

TEST_F(BattleWindowProgramTest, TheSameSeedEndsTheSameFightAtFourTimesTheSpeed) {
    const auto slow = Run("100001", std::string(kFight));
    ASSERT_EQ(slow.exitCode, 0) << slow.out;
    const json atOne = Dump("won");
    const auto fast = Run("100001", std::string("idle\nclick ZUIWinBattle.BtnSettings\nidle\n"
                                                "click ZUIWinSettings.BtnBattleSpeed\nclick ZUIWinSettings.BtnBattleSpeed\n"
                                                "DUMP settings\nclick ZUIWinSettings.BtnContinue\n") + kFight);
    ASSERT_EQ(fast.exitCode, 0) << fast.out;
    const json atFour = Dump("won");
    EXPECT_EQ(atFour["Persist"], atOne["Persist"]);
    EXPECT_EQ(atFour["Temp"], atOne["Temp"]);
    EXPECT_LT(atFour["Time"].get<double>(), atOne["Time"].get<double>()) << "walks, shots and banners took less time";
}

TEST_F(BattleWindowProgramTest, ATapDuringTheRoundBannerSkipsIt) {
    // The banner holds one input block for its 1.6 s; a tap lifts it at once.
    const auto waited = Run("100001", "frames 30\nDUMP during\nframes 2\nDUMP waited\n");
    ASSERT_EQ(waited.exitCode, 0) << waited.out;
    const int during = Dump("during")["BlockDepth"], kept = Dump("waited")["BlockDepth"];
    const auto tapped = Run("100001", "frames 30\ntap 320 180\nframes 2\nDUMP skipped\n");
    ASSERT_EQ(tapped.exitCode, 0) << tapped.out;
    const json skipped = Dump("skipped");
    EXPECT_EQ(kept, during);
    EXPECT_EQ(skipped["BlockDepth"], during - 1);
    EXPECT_TRUE(skipped["Persist"]["BattleData"]["SelCreature"].is_null()); // the tap selected nothing
}

TEST_F(BattleWindowProgramTest, AtSatietyZeroTheHeroAndARefusedSkillSayWhy) {
    // Twenty rounds past the limit of 8 eat the satiety; two heroes stand at round 29.
    std::string script = "idle\n";
    for (int round = 1; round < 29; round += 2) script += "key space\nidle 120\n";
    script += "DUMP hungry\ncell 1 2\nwait 0.3\nDUMP selected\nwait 3\nDUMP faded\nkey 1\nwait 0.3\nDUMP pressed\n";
    const auto run = Run("100001", script);
    ASSERT_EQ(run.exitCode, 0) << run.out;
    const json hungry = Dump("hungry");
    ASSERT_EQ(hungry["Persist"]["Satiety"], 0);
    ASSERT_EQ(hungry["Persist"]["BattleData"]["Round"], 29);
    const int mage = hungry["Persist"]["Heroes"][2]["GUID"];
    ASSERT_EQ(hungry["Persist"]["Heroes"][2]["Cell"], json::parse("[1, 2, 0]"));

    const char* why = "饱腹度为0，无法移动或使用技能";
    const json selected = Dump("selected");
    EXPECT_EQ(selected["Persist"]["BattleData"]["SelCreature"], mage);
    EXPECT_EQ(selected["Toast"], why);
    EXPECT_TRUE(selected["Temp"]["ActionCells"].empty()); // no range to walk in
    EXPECT_TRUE(Dump("faded")["Toast"].is_null());
    const json pressed = Dump("pressed");
    EXPECT_EQ(pressed["Toast"], why);
    EXPECT_EQ(pressed["Temp"]["ActionID"], 0);
}

} // namespace
