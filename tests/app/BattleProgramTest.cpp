// A battle level started on its own brings its base scene along, sets up the
// adventure and places the creatures; the dump shows the battle.
#include <gmock/gmock.h>

#include <nlohmann/json.hpp>

#include "support/RunProgram.h"

namespace {

TEST(BattleProgram, ALevelStartedAloneSetsUpItsBattle) {
    auto r = dktest::RunProgram({"--headless", "--scene", "100003", "--seed", "3", "--script", "-"}, "idle\ndump\n");
    ASSERT_EQ(r.exitCode, 0) << r.out;
    const auto dump = nlohmann::json::parse(r.out.substr(r.out.find('{')));
    EXPECT_EQ(dump["Scenes"], nlohmann::json::parse(R"(["100003", "BattleBase"])"));
    const auto& battle = dump["Persist"]["BattleData"];
    EXPECT_EQ(battle["Round"], 1);
    EXPECT_EQ(battle["RoundLimit"], 12);
    EXPECT_EQ(battle["IsOver"], false);
    EXPECT_TRUE(battle["SelCreature"].is_null());
    ASSERT_EQ(battle["MapData"].size(), 7u);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(battle["MapData"][i]["Camp"], 1) << "the hero slots come first";
    EXPECT_EQ(battle["MapData"][4]["ID"], 400004) << "the orc captain leads the elite fight";
    EXPECT_EQ(battle["MapData"][4]["Cell"], nlohmann::json::parse("[8, 3, 0]"));
    EXPECT_EQ(dump["Persist"]["Heroes"].size(), 4u);
    EXPECT_EQ(dump["Persist"]["DropItems"], nlohmann::json::array());
    EXPECT_EQ(dump["Temp"]["IsDay"], false);
}

} // namespace
