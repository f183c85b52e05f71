// The game played with the keys alone: a day from the title (a guest taken,
// the recipe's ingredients bought and put on the board through the dish,
// cooked and served) and a battle entered from the map (the next-hero key,
// the cell cursor, a skill, the end of the round by Tab and Enter); the wheel
// turning the dish list's pages, a right click dropping a selection, the bag
// over the map closed without its backdrop, Escape answering a question, and
// the new kinds replayed.
#include <gmock/gmock.h>

#include <fstream>
#include <set>

#include <nlohmann/json.hpp>

#include "app/ScriptedPlay.h"

namespace {

using nlohmann::json;

class KeyboardPlayProgramTest : public testing::Test, protected dktest::ScriptedPlay {
protected:
    using dktest::ScriptedPlay::Run; // not the test's own Run
    static const json* Creature(const json& dump, int id) {
        for (const json& c : dump["Persist"]["BattleData"]["MapData"])
            if (c["ID"] == id) return &c;
        return nullptr;
    }
    static bool Shown(const json& dump, const std::string& window) {
        for (const json& w : dump["Windows"])
            if (w["Class"] == window) return w["Shown"];
        return false;
    }
};

// Every step names the control it lands on; the layout decides the arrows.
constexpr const char* kDayByKeys = R"(idle
key down
key enter
idle
DUMP kitchen
key down
key enter
idle
key right
key right
key enter
idle
DUMP accepted
key down
key enter
idle
key right
key right
key down
key enter
idle
key down
key enter
idle
key up
key enter
idle
DUMP filled
key down
key right
key down
key down
key enter
idle
DUMP cooked
key right
key enter
idle
DUMP served
)";
// title: 开始营业 · the first guest card · right twice: 接待 · the first dish ·
// its big icon, down: the meat's row (bought) · the carrot's row (bought) ·
// up: the icon (the spent meat row is passed) fills the board · down to the
// carrot row, right onto the board, down twice: 烹饪 · right: 上菜.

TEST_F(KeyboardPlayProgramTest, ADayIsPlayedWithTheKeysAlone) {
    const auto run = Run("", kDayByKeys);
    ASSERT_EQ(run.exitCode, 0) << run.out;
    EXPECT_EQ(Dump("kitchen")["Scenes"], json::parse(R"(["Cook"])"));
    EXPECT_EQ(Dump("accepted")["Persist"]["GuestID"], 200001);
    const json filled = Dump("filled");
    EXPECT_EQ(filled["Persist"]["ItemsOnCutboard"], json::parse("[500001, 500001, 500004]")) << "the stew's recipe";
    EXPECT_LT(filled["Persist"]["Money"], 5000) << "the ingredients were bought";
    const json cooked = Dump("cooked");
    EXPECT_TRUE(cooked["Persist"]["ItemsOnCutboard"].empty());
    EXPECT_EQ(cooked["Persist"]["DishList"][0], json::parse("[610001, 1]")) << "one stew cooked";
    const json served = Dump("served");
    EXPECT_GT(served["Persist"]["Money"], cooked["Persist"]["Money"]) << "the guest paid";
    EXPECT_EQ(served["Scenes"], json::parse(R"(["BattleBase"])")) << "the day ends with the serving";
}

// map: the cell ahead, enter it (right, right, down: 前往目标点) · N twice: the
// archer · the first arrow shows the cursor on it, four more walk it to (5, 4)
// and Enter moves there · Enter again selects it · 1 arms 射击 · two steps right
// onto the slime, Enter shoots · Tab: 结束回合, Enter.
constexpr const char* kBattleByKeys = R"(idle
key down
key enter
idle
key right
key right
key down
key enter
idle
DUMP entered
key n
idle
key n
idle
DUMP archer
key right
key right
key right
key right
key right
key enter
idle
DUMP moved
key enter
idle
key 1
idle
DUMP armed
key right
key right
key enter
idle
DUMP shot
key tab
key enter
idle
DUMP ended
)";

TEST_F(KeyboardPlayProgramTest, ABattleIsPlayedWithTheKeysAlone) {
    const auto run = Run("BattleBase", kBattleByKeys);
    ASSERT_EQ(run.exitCode, 0) << run.out;
    const json entered = Dump("entered");
    ASSERT_FALSE(entered["Persist"]["BattleData"].is_null()) << "the map's cell was entered";
    EXPECT_EQ(entered["Persist"]["BattleData"]["Round"], 1);
    const json archer = Dump("archer");
    EXPECT_EQ(archer["Persist"]["BattleData"]["SelCreature"], (*Creature(archer, 100002))["GUID"]) << "N, N: the second hero";
    const json moved = Dump("moved");
    EXPECT_EQ((*Creature(moved, 100002))["Cell"], json::parse("[5, 4, 0]"));
    EXPECT_EQ(Dump("armed")["Temp"]["ActionID"], 300003);
    const json shot = Dump("shot");
    int slimeHP = 0;
    for (const json& c : shot["Persist"]["BattleData"]["MapData"])
        if (c["Cell"] == json::parse("[7, 4, 0]")) slimeHP = c["HP"];
    EXPECT_EQ(slimeHP, 20) << "射击 takes 12 of the slime's 32";
    EXPECT_EQ((*Creature(shot, 100002))["SP"], (*Creature(moved, 100002))["SP"].get<int>() - 2);
    EXPECT_EQ(Dump("ended")["Persist"]["BattleData"]["Round"], 3) << "the enemies' round has run too";
}

TEST_F(KeyboardPlayProgramTest, TheWheelTurnsPagesAndARightClickOnlyDrops) {
    const auto day = Run("Cook", R"(idle
click ZUIWinCook.CGroupListGuest/#0
idle
click ZUIWinCook.CGroupInfoGuest/BtnAccept
idle
wheel 1 ZUIWinCook.CGroupListDish/#0
idle
DUMP next
wheel 3 ZUIWinCook.CGroupListDish/#0
idle
DUMP last
wheel -1 ZUIWinCook.CGroupListDish/#2
idle
DUMP back
)");
    ASSERT_EQ(day.exitCode, 0) << day.out;
    EXPECT_EQ(Dump("next")["Temp"]["ListPage"], 1);
    EXPECT_EQ(Dump("last")["Temp"]["ListPage"], 1) << "past the last page the wheel does nothing";
    EXPECT_EQ(Dump("back")["Temp"]["ListPage"], 0);

    const auto battle = Run("100001", "idle\ncell 1 4\nidle\nDUMP selected\nrightclick\nidle\nDUMP dropped\n"
                                      "rightclick\nidle\nDUMP again\nkey escape\nidle\nDUMP escape\n");
    ASSERT_EQ(battle.exitCode, 0) << battle.out;
    EXPECT_FALSE(Dump("selected")["Persist"]["BattleData"]["SelCreature"].is_null());
    EXPECT_TRUE(Dump("dropped")["Persist"]["BattleData"]["SelCreature"].is_null());
    EXPECT_FALSE(Shown(Dump("again"), "ZUIWinSettings")) << "with nothing to drop a right click opens nothing";
    EXPECT_TRUE(Shown(Dump("escape"), "ZUIWinSettings")) << "where Escape opens the settings";
}

TEST_F(KeyboardPlayProgramTest, EscapeOrARightClickClosesTheBagOverTheMap) {
    for (const char* close : {"key escape", "rightclick"}) {
        const auto run = Run("BattleBase", std::string("idle\nclick ZUIWinBattle.BtnAdItem\nidle\nDUMP open\n") + close +
                                               "\nidle\nDUMP closed\n");
        ASSERT_EQ(run.exitCode, 0) << close << ": " << run.out;
        EXPECT_TRUE(Shown(Dump("open"), "ZUIWinCook")) << close;
        EXPECT_FALSE(Shown(Dump("closed"), "ZUIWinCook")) << close;
        EXPECT_FALSE(Shown(Dump("closed"), "ZUIWinSettings")) << close << ": closing is all it does";
    }
}

// Before, Escape closed the settings under the question and left the question open.
TEST_F(KeyboardPlayProgramTest, EscapeAnswersAQuestionWithItsCancelAndKeepsTheWindowThatAsked) {
    const auto run = Run("BattleBase", "idle\nclick ZUIWinBattle.BtnSettings\nidle\nclick ZUIWinSettings/Inner/BtnMain\n"
                                       "idle\nDUMP asked\nkey escape\nidle\nDUMP answered\n");
    ASSERT_EQ(run.exitCode, 0) << run.out;
    EXPECT_TRUE(Shown(Dump("asked"), "ZUIWinMsgBox"));
    const json answered = Dump("answered");
    EXPECT_FALSE(Shown(answered, "ZUIWinMsgBox"));
    EXPECT_TRUE(Shown(answered, "ZUIWinSettings"));
    EXPECT_EQ(answered["Scenes"], json::parse(R"(["BattleBase"])")) << "the night goes on";
}

TEST_F(KeyboardPlayProgramTest, TabAndShiftTabStartAtEitherEndOfTheTitle) {
    const struct {
        const char* key;
        const char* scene;    // where Enter on the chosen button leads
        bool settingsShown;
    } cases[] = {{"tab", "Cook", false}, {"shift+tab", "Title", true}, {"backtab", "Title", true}};
    for (const auto& c : cases) {
        const auto run = Run("", std::string("idle\nkey ") + c.key + "\nkey enter\nidle\nDUMP after\n");
        ASSERT_EQ(run.exitCode, 0) << c.key << ": " << run.out;
        const json after = Dump("after");
        EXPECT_EQ(after["Scenes"][0], c.scene) << c.key;
        EXPECT_EQ(Shown(after, "ZUIWinSettings"), c.settingsShown) << c.key << ": 开始营业 first, 设置 last";
    }
}

// The new input kinds (Tab, Shift+Tab, N, the wheel, a right click) are recorded and replay to the same state.
TEST_F(KeyboardPlayProgramTest, KeysWheelAndRightClickReplayToTheSameState) {
    const std::string recording = (dir.Path() / "keys.jsonl").string();
    const auto record = Run("BattleBase", std::string(kBattleByKeys) + "key shift+tab\nkey n\nidle\nrightclick\nidle\n",
                            {"--record", recording});
    ASSERT_EQ(record.exitCode, 0) << record.out;
    std::ifstream in(recording);
    std::set<std::string> kinds;
    for (std::string line; std::getline(in, line);)
        if (const json l = json::parse(line); l.contains("kind")) kinds.insert(l["kind"]);
    for (const char* kind : {"nav-next", "nav-previous", "key-n", "drop", "nav-right", "key-1"})
        EXPECT_TRUE(kinds.count(kind)) << kind;
    const auto replay = dktest::RunProgram({"--replay", recording});
    EXPECT_EQ(replay.exitCode, 0) << replay.out;
    EXPECT_THAT(replay.out, testing::HasSubstr("replay: identical"));
}

} // namespace
