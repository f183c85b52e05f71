// The run's save through the program, in a temporary --save-dir: a day and a
// won night, then a second run that continues it from the title; saves that
// cannot be continued (broken, from a later version, naming a missing item)
// reported once and set aside with a playable title; the question before a
// save is discarded or a night is given up; and headless runs without the
// folder never touching a save.
#include <gmock/gmock.h>

#include <filesystem>

#include "app/ScriptedPlay.h"
#include "engine/io/Assets.h"
#include "gamecore/SaveFile.h"

namespace {

using nlohmann::json;
using testing::HasSubstr;
using testing::Not;

namespace fs = std::filesystem;

// With --verbose: the start-up line that names the save's folder is an info line.
std::vector<std::string> SaveDir(const dktest::TempDir& dir) {
    return {"--verbose", "--save-dir", (dir.Path() / "saves").string()};
}
fs::path SaveFileIn(const dktest::TempDir& dir) { return dir.Path() / "saves" / "save.json"; }

std::size_t Count(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

TEST(SaveProgram, ADayAndAWonNightContinueInTheNextRun) {
    dktest::ScriptedPlay play;
    dktest::TempDir saves;
    std::string script =
        "idle\nclick ZUIWinTitle/BtnEnter\nidle\nDUMP morning\n"
        "click ZUIWinCook.CGroupListGuest/#0\nwait 0.4\nclick ZUIWinCook.CGroupInfoGuest/BtnAccept\nidle\n"
        "click ZUIWinCook.CGroupListDish/#0\nwait 0.4\n"
        "click ZUIWinCook.CGroupInfoDish/List/#0\nclick ZUIWinCook.CGroupInfoDish/List/#1\n"
        "click ZUIWinCook.CGroupInfoDish/Head\nidle\n"
        "click ZUIWinCook.BtnCook\nidle\nclick ZUIWinCook.BtnServe\nidle\n"
        // A cell too far first: the grey button says why.
        "click ZUIWinBattle.RTransWorldMap/Objs/3,3\nclick ZUIWinBattle.BtnAdEnter\nwait 0.3\nDUMP far\n"
        "click ZUIWinBattle.RTransWorldMap/Objs/4,2\nclick ZUIWinBattle.BtnAdEnter\nidle\n";
    script += dktest::kFight;
    script += "click ZUIWinBattle.BtnBackToWorld\nidle\nclick ZUIWinBattle.BtnAdBack\nidle\nwait 1\nidle\nDUMP day\n";
    const auto first = play.Run("", script, SaveDir(saves));
    ASSERT_EQ(first.exitCode, 0) << first.out;
    EXPECT_THAT(first.out, HasSubstr("存档位置为" + (saves.Path() / "saves").string()));
    EXPECT_EQ(play.Dump("morning")["Persist"]["Day"], 1);
    EXPECT_EQ(play.Dump("far")["Toast"], "距离太远：只能前往箭头连着的下一格");
    const json day = play.Dump("day");
    ASSERT_EQ(day["Scenes"], json::parse(R"(["Cook"])"));
    EXPECT_EQ(day["Persist"]["Day"], 2);
    ASSERT_TRUE(fs::exists(SaveFileIn(saves)));

    const auto second = play.Run("", "idle\nDUMP title\nclick ZUIWinTitle/BtnContinue\nidle\nwait 1\nidle\nDUMP continued\n",
                                 SaveDir(saves));
    ASSERT_EQ(second.exitCode, 0) << second.out;
    EXPECT_EQ(play.Dump("title")["Persist"]["Money"], 5000) << "the title shows a fresh game until continued";
    const json continued = play.Dump("continued");
    EXPECT_EQ(continued["Scenes"], json::parse(R"(["Cook"])"));
    for (const char* field : {"Money", "ItemsInBag", "Day", "Satiety"})
        EXPECT_EQ(continued["Persist"][field], day["Persist"][field]) << field;
    EXPECT_EQ(continued["BlockDepth"], 0);
}

TEST(SaveProgram, ASaveThatCannotBeContinuedIsReportedOnceAndSetAside) {
    ZDataPersist missingItem;
    missingItem.ItemsInBag = {{999999, 1}};
    const struct {
        const char* name;
        std::string text;
        const char* reason;
    } cases[] = {
        {"broken", "{ \"Version\": 1, \"Persist\": ", "is not JSON"},
        {"future", R"({ "Version": 99, "Persist": {} })", "was written by a later version of the game (save version 99"},
        {"missing item", SaveText(missingItem, "2026-01-01T00:00:00Z"),
         "Persist.ItemsInBag[0] names item 999999, which the item table lacks"},
    };
    for (const auto& c : cases) {
        dktest::ScriptedPlay play;
        dktest::TempDir saves;
        saves.Write("saves/save.json", c.text);
        const auto run = play.Run("", "idle\nwait 0.2\nDUMP title\nclick ZUIWinTitle/BtnEnter\nidle\nDUMP cook\n", SaveDir(saves));
        ASSERT_EQ(run.exitCode, 0) << c.name << "\n" << run.out;
        EXPECT_EQ(Count(run.out, "save: " + SaveFileIn(saves).string() + ": " + c.reason), 1u) << c.name << "\n" << run.out;
        EXPECT_THAT(run.out, HasSubstr("moved to " + SaveFileIn(saves).string() + ".broken")) << c.name;
        EXPECT_EQ(eng::ReadTextFile(SaveFileIn(saves).string() + ".broken"), c.text) << c.name;
        EXPECT_EQ(play.Dump("title")["Toast"], "存档无法继续，已移到 save.json.broken：将开始新游戏") << c.name;
        // No question about discarding: a new game starts on day 1, and saves afresh.
        EXPECT_EQ(play.Dump("cook")["Scenes"], json::parse(R"(["Cook"])")) << c.name;
        EXPECT_EQ(play.Dump("cook")["Persist"]["Day"], 1) << c.name;
        EXPECT_TRUE(fs::exists(SaveFileIn(saves))) << c.name;

        const auto again = play.Run("", "idle\n", SaveDir(saves));
        EXPECT_THAT(again.out, Not(HasSubstr("save: "))) << c.name << ": reported once";
    }
}

TEST(SaveProgram, DiscardingASaveAndLeavingAtNightAreAskedFirst) {
    dktest::ScriptedPlay play;
    dktest::TempDir saves;
    ASSERT_EQ(play.Run("", "idle\nclick ZUIWinTitle/BtnEnter\nidle\n", SaveDir(saves)).exitCode, 0);
    const std::string saved = eng::ReadTextFile(SaveFileIn(saves));

    // A new game over the save asks; cancelling keeps it.
    const auto asked = play.Run("",
                                "idle\nclick ZUIWinTitle/BtnEnter\nwait 0.5\nDUMP asked\n"
                                "click ZUIWinMsgBox.BtnCancel\nwait 0.5\nDUMP kept\n",
                                SaveDir(saves));
    ASSERT_EQ(asked.exitCode, 0) << asked.out;
    EXPECT_EQ(play.Dump("asked")["Scenes"], json::parse(R"(["Title"])"));
    EXPECT_EQ(play.Dump("kept")["Scenes"], json::parse(R"(["Title"])"));
    EXPECT_EQ(eng::ReadTextFile(SaveFileIn(saves)), saved);

    // At night, back to the title asks; the morning's save stays as it was.
    const auto night = play.Run("BattleBase",
                                "idle\nclick ZUIWinBattle.BtnSettings\nidle\nclick ZUIWinSettings.BtnMain\nwait 0.5\nDUMP asking\n"
                                "click ZUIWinMsgBox.BtnConfirm\nidle\nDUMP title\n",
                                SaveDir(saves));
    ASSERT_EQ(night.exitCode, 0) << night.out;
    const json asking = play.Dump("asking");
    EXPECT_EQ(asking["Scenes"], json::parse(R"(["BattleBase"])"));
    bool boxShown = false;
    for (const auto& w : asking["Windows"]) boxShown = boxShown || (w["Class"] == "ZUIWinMsgBox" && w["Shown"]);
    EXPECT_TRUE(boxShown);
    EXPECT_EQ(play.Dump("title")["Scenes"], json::parse(R"(["Title"])"));
    EXPECT_EQ(eng::ReadTextFile(SaveFileIn(saves)), saved);
}

TEST(SaveProgram, HeadlessRunsWithoutTheFolderTouchNoSave) {
    dktest::ScriptedPlay play;
    const auto run = play.Run("", "idle\nclick ZUIWinTitle/BtnEnter\nidle\n", {"--verbose"});
    ASSERT_EQ(run.exitCode, 0) << run.out;
    EXPECT_THAT(run.out, HasSubstr("（本次运行不存档）"));
}

} // namespace
