// A day in the kitchen played by script clicks: the guest, buying, filling the
// board, cooking a dish and the failed dish, selling, dropping, serving and the
// arrival in the adventure scene (a small stand-in of it), where the kitchen
// window is the bag view.
#include <gmock/gmock.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "support/ConfigFixtures.h"
#include "support/EngineFixture.h"
#include "support/RunProgram.h"

namespace {

using dktest::RunProgram;
using testing::HasSubstr;
using nlohmann::json;

const std::string kFixture = std::string(DK_TEST_FIXTURE_DIR) + "/kitchen";

json Dump(const dktest::TempDir& dir, const std::string& name) {
    std::ifstream in(dir.Path() / name);
    return json::parse(in);
}

std::vector<std::vector<int>> Cooked(const json& dump) {
    std::vector<std::vector<int>> cooked;
    for (const auto& e : dump["Persist"]["DishList"])
        if (e[1].get<int>() != 0) cooked.push_back(e.get<std::vector<int>>());
    return cooked;
}

using Stacks = std::vector<std::vector<int>>;

// Accepts the farmer (guest 200001), whose card comes first.
const std::string kAcceptFarmer =
    "idle\n"
    "click ZUIWinCook.CGroupListGuest/#0\n"
    "wait 0.4\n"
    "click ZUIWinCook.CGroupInfoGuest/BtnAccept\n"
    "idle\n";

// `idle` waits out the guest panel's fade and the dish list's change after the
// accept, so each click lands without a guessed wait.
TEST(KitchenProgram, AClickAfterIdleMeetsNoPanelStillFadingIn) {
    const auto run = RunProgram({"--headless", "--assets", kFixture, "--scene", "Cook", "--script", "-"},
                                "idle\nclick ZUIWinCook.CGroupListGuest/#0\nidle\nclick ZUIWinCook.CGroupInfoGuest/BtnAccept\n"
                                "idle\nclick ZUIWinCook.CGroupListDish/#0\nidle\nclick ZUIWinCook.CGroupInfoDish/List/#0\nidle\ndump\n");
    ASSERT_EQ(run.exitCode, 0) << run.out;
    const json dump = json::parse(run.out);
    EXPECT_EQ(dump["Persist"]["Money"], 5000 - 2 * 12) << "the stew's meat row was bought";
    EXPECT_EQ(dump["Persist"]["ItemsInBag"], json::array({json::array({500001, 2})}));
}

TEST(KitchenProgram, ADayFromTheGuestCardsToTheAdventure) {
    dktest::TempDir dir;
    const auto d = [&](const char* name) { return (dir.Path() / name).string(); };
    const std::string script = kAcceptFarmer +
        // Stew: buy both rows (2 meat at 12, 1 carrot at 4), fill the board from the recipe, cook.
        "click ZUIWinCook.CGroupListDish/#0\n"
        "wait 0.4\n"
        "click ZUIWinCook.CGroupInfoDish/List/#0\n"
        "click ZUIWinCook.CGroupInfoDish/List/#1\n"
        "dump " + d("bought.json") + "\n"
        "click ZUIWinCook.CGroupInfoDish/Head\n"
        "idle\n"
        "dump " + d("filled.json") + "\n"
        "click ZUIWinCook.BtnCook\n"
        "idle\n"
        "dump " + d("stew.json") + "\n"
        // Omelette ingredients bought (2 eggs at 5, 1 milk at 5), then by hand from the bag:
        // an egg by a second click on its slot, the other through the panel's icon; the milk is sold.
        "click ZUIWinCook.CGroupListDish/#1\n"
        "wait 0.4\n"
        "click ZUIWinCook.CGroupInfoDish/List/#0\n"
        "click ZUIWinCook.CGroupInfoDish/List/#1\n"
        "click ZUIWinCook.BtnTagItem\n"
        "idle\n"
        "click ZUIWinCook.CGroupListItem/#0\n"
        "wait 0.4\n"
        "click ZUIWinCook.CGroupListItem/#0\n"
        "idle\n"
        "click ZUIWinCook.CGroupInfoItem/Head\n"
        "idle\n"
        "dump " + d("byhand.json") + "\n"
        "click ZUIWinCook.CGroupListItem/#1\n"
        "wait 0.4\n"
        "click ZUIWinCook.CGroupInfoItem/BtnSell\n"
        "idle\n"
        // Two eggs match no recipe: the failed dish.
        "click ZUIWinCook.BtnCook\n"
        "idle\n"
        "dump " + d("failed.json") + "\n"
        // The failed dish is the eleventh: page 2, slot 4; slot 5 lies past the end.
        "click ZUIWinCook.BtnTagDish\n"
        "idle\n"
        "click ZUIWinCook.CGroupPageNum/BtnRight\n"
        "idle\n"
        "click ZUIWinCook.CGroupListDish/#4\n"
        "wait 0.4\n"
        "click ZUIWinCook.CGroupInfoDish/BtnDrop\n"
        "click ZUIWinCook.CGroupListDish/#5\n"
        "idle\n"
        "dump " + d("dropped.json") + "\n"
        // Keep two meat for the bag view, then serve with a second press during the flight.
        "click ZUIWinCook.CGroupPageNum/BtnLeft\n"
        "idle\n"
        "click ZUIWinCook.CGroupListDish/#0\n"
        "wait 0.4\n"
        "click ZUIWinCook.CGroupInfoDish/List/#0\n"
        "click ZUIWinCook.BtnServe\n"
        "click ZUIWinCook.BtnServe\n"
        "idle\n"
        "dump " + d("arrived.json") + "\n"
        // The bag view: sell one meat, then close the window.
        "click ZUIWinCook.CGroupListItem/#0\n"
        "wait 0.4\n"
        "click ZUIWinCook.CGroupInfoItem/BtnSell\n"
        "idle\n"
        "tap 600 330\n" // outside the panels: the dimmed backdrop closes

        "idle\n"
        "dump " + d("bag.json") + "\n";
    const auto run = RunProgram({"--headless", "--assets", kFixture, "--scene", "Cook", "--script", "-"}, script);
    ASSERT_EQ(run.exitCode, 0) << run.out;
    EXPECT_THAT(run.out, testing::Not(HasSubstr("error"))) << run.out;

    const json bought = Dump(dir, "bought.json");
    EXPECT_EQ(bought["Persist"]["GuestID"], 200001);
    EXPECT_EQ(bought["Persist"]["Money"], 5000 - 24 - 4);
    EXPECT_EQ(bought["Persist"]["ItemsInBag"].get<Stacks>(), (Stacks{{500001, 2}, {500004, 1}}));
    EXPECT_EQ(bought["Persist"]["DishList"].size(), 11u) << "one entry per dish row";

    const json filled = Dump(dir, "filled.json");
    EXPECT_EQ(filled["Persist"]["ItemsOnCutboard"].get<std::vector<int>>(), (std::vector<int>{500001, 500001, 500004}));
    EXPECT_TRUE(filled["Persist"]["ItemsInBag"].empty()) << "used-up stacks go at the end of the filling";
    EXPECT_EQ(filled["BlockDepth"], 0);

    const json stew = Dump(dir, "stew.json");
    EXPECT_EQ(Cooked(stew), (Stacks{{610001, 1}}));
    EXPECT_TRUE(stew["Persist"]["ItemsOnCutboard"].empty());

    const json byHand = Dump(dir, "byhand.json");
    EXPECT_EQ(byHand["Persist"]["ItemsOnCutboard"].get<std::vector<int>>(), (std::vector<int>{500005, 500005}));
    EXPECT_EQ(byHand["Persist"]["ItemsInBag"].get<Stacks>(), (Stacks{{0, 0}, {500008, 1}}))
        << "the emptied egg stack keeps its place while the bag list shows";
    EXPECT_EQ(byHand["Temp"]["ListIndex"], -1);

    const json failed = Dump(dir, "failed.json");
    EXPECT_EQ(Cooked(failed), (Stacks{{610001, 1}, {610999, 1}}));
    EXPECT_EQ(failed["Persist"]["Money"], 5000 - 28 - 15 + 5);
    EXPECT_EQ(failed["Persist"]["ItemsInBag"].get<Stacks>(), (Stacks{{0, 0}, {500008, 0}}));

    const json dropped = Dump(dir, "dropped.json");
    EXPECT_EQ(Cooked(dropped), (Stacks{{610001, 1}})) << "the failed dish was dropped";
    EXPECT_TRUE(dropped["Persist"]["ItemsInBag"].empty()) << "the tab switch removed the empty stacks";
    EXPECT_EQ(dropped["Temp"]["ListPage"], 1);
    EXPECT_EQ(dropped["Temp"]["ListIndex"], 10) << "the slot past the end selects nothing";

    // Stew alone for the farmer: (14/20 + 2/15) * 60 is 49.99... exactly, but in 32-bit floats the
    // product rounds to 50, which the floor keeps. Paid once for two presses.
    const json arrived = Dump(dir, "arrived.json");
    EXPECT_EQ(arrived["Scenes"], json::array({"BattleBase"}));
    EXPECT_EQ(arrived["Persist"]["Money"], 4962 - 24 + 50);
    EXPECT_EQ(arrived["BlockDepth"], 0);

    const json bag = Dump(dir, "bag.json");
    EXPECT_EQ(bag["Persist"]["Money"], 4962 - 24 + 50 + 12);
    EXPECT_EQ(bag["Persist"]["ItemsInBag"].get<Stacks>(), (Stacks{{500001, 1}}));
    for (const auto& w : bag["Windows"]) {
        if (w["Class"] == "ZUIWinCook") {
            EXPECT_EQ(w["Shown"], false) << "BlurClose hides the bag view";
        }
    }
}

TEST(KitchenProgram, ServingWithoutTheAdventureSceneSaysSoAndGivesTheKitchenBack) {
    // An overlay whose "BattleBase" cannot be built stands for a missing or broken adventure scene.
    const std::string noAdventure = std::string(DK_TEST_FIXTURE_DIR) + "/no-adventure";
    dktest::TempDir dir;
    const std::string script = kAcceptFarmer + "click ZUIWinCook.BtnServe\nwait 0.5\nidle\nclick ZUIWinCook.BtnServe\nwait 0.5\nidle\ndump " +
                               (dir.Path() / "after.json").string() + "\n";
    const auto run = RunProgram({"--headless", "--assets", noAdventure, "--scene", "Cook", "--script", "-"}, script);
    // The kitchen plays on; the scripted run still fails for the errors it logged.
    ASSERT_EQ(run.exitCode, 1) << run.out;
    EXPECT_THAT(run.out, HasSubstr("loading scene \"BattleBase\" failed"));
    EXPECT_THAT(run.out, HasSubstr("the adventure scene \"BattleBase\" could not be loaded"));
    const json after = Dump(dir, "after.json");
    EXPECT_EQ(after["Scenes"], json::array({"Cook"}));
    EXPECT_EQ(after["BlockDepth"], 0);
    EXPECT_EQ(after["Persist"]["Money"], 5000) << "nothing cooked, nothing paid, and never twice";
}

// Once the coin flies the kitchen is being left: the settings window opened then would
// let "back to the title" race the adventure's loading (the adventure won). Nothing takes
// a tap until the map is up.
TEST(KitchenProgram, TapsDuringTheServeFlightAreHeldBackUntilTheAdventureIsUp) {
    dktest::TempDir dir;
    const std::string script = kAcceptFarmer +
                               "click ZUIWinCook.CGroupListDish/#0\n"
                               "wait 0.4\n"
                               "click ZUIWinCook.CGroupInfoDish/List/#0\n"
                               "click ZUIWinCook.CGroupInfoDish/List/#1\n"
                               "click ZUIWinCook.CGroupInfoDish/Head\n"
                               "idle\n"
                               "click ZUIWinCook.BtnServe\n"
                               "click ZUIWinCook.BtnSettings\n"
                               "dump " + (dir.Path() / "flight.json").string() + "\n"
                               "idle\n"
                               "dump " + (dir.Path() / "arrived.json").string() + "\n";
    const auto run = RunProgram({"--headless", "--assets", kFixture, "--scene", "Cook", "--script", "-"}, script);
    ASSERT_EQ(run.exitCode, 0) << run.out;
    const json flight = Dump(dir, "flight.json");
    for (const auto& w : flight["Windows"]) EXPECT_FALSE(w["Class"] == "ZUIWinSettings" && w["Shown"].get<bool>());
    const json arrived = Dump(dir, "arrived.json");
    EXPECT_EQ(arrived["Scenes"], json::array({"BattleBase"}));
    EXPECT_EQ(arrived["Persist"]["ItemsOnCutboard"].get<std::vector<int>>(), (std::vector<int>{500001, 500001, 500004}))
        << "the board waits for the next visit";
    EXPECT_EQ(arrived["BlockDepth"], 0);
}

TEST(KitchenProgram, FillingABoardTooSmallForTheRecipeStopsAtEightAndFreesTheInput) {
    // A stand-in stew that needs nine meat.
    dktest::TempDir dir;
    cfg::ConfigDocument items = dktest::ShippedTable("tbitems");
    for (auto& row : items)
        if (row["ID"] == 610001) row["Recipe"] = cfg::ConfigDocument::parse("[[500001, 9]]");
    dir.Write("StreamingAssets/Configs/tbitems.json", items.dump());
    const std::string script = kAcceptFarmer +
                               "click ZUIWinCook.CGroupListDish/#0\n"
        "wait 0.4\n"
                               "click ZUIWinCook.CGroupInfoDish/List/#0\n"
                               "click ZUIWinCook.CGroupInfoDish/Head\n"
                               "idle 10\n"
                               "dump " + (dir.Path() / "after.json").string() + "\n";
    const auto run = RunProgram({"--headless", "--assets", dir.Path().string(), "--scene", "Cook", "--script", "-"}, script);
    ASSERT_EQ(run.exitCode, 0) << run.out;
    const json after = Dump(dir, "after.json");
    EXPECT_EQ(after["Persist"]["ItemsOnCutboard"].get<std::vector<int>>(), std::vector<int>(8, 500001));
    EXPECT_EQ(after["Persist"]["ItemsInBag"].get<Stacks>(), (Stacks{{500001, 1}}));
    EXPECT_EQ(after["BlockDepth"], 0);
}

// Each refused tap says why on the toast and changes nothing.
TEST(KitchenProgram, RefusedTapsSayWhyOnTheToast) {
    dktest::TempDir dir;
    const auto dump = [&](const char* name) { return "dump " + (dir.Path() / name).string() + "\n"; };
    const std::string script = "idle\nclick ZUIWinCook.BtnServe\n" + dump("serve.json") + kAcceptFarmer +
                               "click ZUIWinCook.BtnCook\n" + dump("cook.json") +
                               "click ZUIWinCook.CGroupListDish/#0\nwait 0.4\nclick ZUIWinCook.CGroupInfoDish/Head\nidle\n" +
                               dump("fill.json");
    const auto run = RunProgram({"--headless", "--assets", kFixture, "--scene", "Cook", "--script", "-"}, script);
    ASSERT_EQ(run.exitCode, 0) << run.out;
    const struct {
        const char* file;
        const char* line;
    } cases[] = {
        {"serve.json", "请先挑选一位客人并点“接待”"},
        {"cook.json", "砧板上还没有食材：点菜品的大图标，按配方摆上砧板"},
        {"fill.json", "背包里缺少兽肉 ×2：点配方里的这一行可以买"},
    };
    for (const auto& c : cases) {
        const json d = Dump(dir, c.file);
        EXPECT_EQ(d["Toast"], c.line) << c.file;
        EXPECT_EQ(d["Persist"]["Money"], 5000) << c.file;
        EXPECT_TRUE(d["Persist"]["ItemsOnCutboard"].empty()) << c.file;
        EXPECT_TRUE(Cooked(d).empty()) << c.file;
    }
}

} // namespace
