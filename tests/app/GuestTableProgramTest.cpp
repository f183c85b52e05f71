// A guest table shorter than the kitchen's six cards: --check-assets names the
// missing guests by the kitchen's own card count, and the kitchen, run anyway,
// hides the cards without a guest and stays usable instead of locking up.
#include <gmock/gmock.h>

#include "app/ScriptedPlay.h"
#include "engine/io/Assets.h"

namespace {

using nlohmann::json;
using testing::HasSubstr;
using testing::Not;

TEST(GuestTableProgram, EachCardNeedsAGuestAndAShortTableNeverLocksTheKitchen) {
    const json shipped = json::parse(eng::ReadTextFile(std::string(DK_SOURCE_ASSET_DIR) + "/StreamingAssets/Configs/tbguest.json"));
    ASSERT_EQ(shipped.size(), 6u);
    for (std::size_t rows = 3; rows <= 6; ++rows) {
        dktest::ScriptedPlay play;
        dktest::TempDir assets;
        assets.Write("StreamingAssets/Configs/tbguest.json", json(std::vector<json>(shipped.begin(), shipped.begin() + rows)).dump());
        const auto check = dktest::RunProgram({"--check-assets", "--assets", assets.Path().string()});
        if (rows == 6) {
            EXPECT_EQ(check.exitCode, 0) << check.out;
        } else {
            EXPECT_EQ(check.exitCode, 3) << rows;
            EXPECT_THAT(check.out, HasSubstr("ID " + std::to_string(200001 + rows) +
                                             ": field \"ID\": missing: the kitchen shows guests 200001 to 200006"));
            EXPECT_THAT(check.out, Not(HasSubstr("ID " + std::to_string(200000 + rows) + ": field \"ID\": missing")));
        }

        // The last guest of the table is served: its card is there, and nothing stays blocked.
        const std::string last = std::to_string(rows - 1);
        const auto run = play.Run("Cook",
                                  "idle\nDUMP cards\nclick ZUIWinCook.CGroupListGuest/#" + last +
                                      "\nwait 0.4\nclick ZUIWinCook.CGroupInfoGuest/BtnAccept\nidle\nDUMP accepted\n",
                                  {"--assets", assets.Path().string()});
        ASSERT_EQ(run.exitCode, 0) << rows << " rows\n" << run.out;
        EXPECT_EQ(play.Dump("cards")["BlockDepth"], 0) << rows;
        EXPECT_EQ(play.Dump("accepted")["Persist"]["GuestID"], 200000 + static_cast<int>(rows)) << rows;
        if (rows < 6) {
            const auto hidden = play.Run("Cook", "idle\nclick ZUIWinCook.CGroupListGuest/#" + std::to_string(rows) + "\n",
                                         {"--assets", assets.Path().string()});
            EXPECT_EQ(hidden.exitCode, 1) << rows << ": the card without a guest is hidden\n" << hidden.out;
        }
    }
}

} // namespace
