// The battle face's controls and panels at every screen shape players have
// (16:9, 21:9, 4:3, a 20:9 phone): the undo button, the action area's panels,
// the end-of-round button and the cell strip lie on the screen and never
// overlap, with the panels open and every button shown.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/ui/RectTransform.h"
#include "gameui/battle/ZUIWinBattle.h"
#include "ShippedScreens.h"

namespace {

bool Overlap(const eng::RectF& a, const eng::RectF& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

class BattleLayoutTest : public dktest::ShippedScreensTest {};

TEST_F(BattleLayoutTest, TheBottomRightControlsNeverOverlap) {
    const eng::ScreenSize screens[] = {{1280, 720}, {1680, 720}, {1024, 768}, {2400, 1080}};
    const std::vector<std::string> parts = {"BattleFace/BtnRevert", "BattleFace/Actions/Skills", "BattleFace/Actions/Bag",
                                            "BattleFace/BtnEnd", "BattleFace/CellInfoArea", "BtnSettings"};
    for (const eng::ScreenSize screen : screens) {
        const std::string size = std::to_string(screen.width) + "x" + std::to_string(screen.height);
        BootGame(screen);
        E().Scenes().LoadScene("BattleBase");
        Settle();
        ZUIWinBattle* win = nullptr;
        for (eng::Node* n : LoadedNodes())
            if (!win) win = n->GetComponent<ZUIWinBattle>();
        ASSERT_NE(win, nullptr) << size;
        eng::Node& root = win->GetNode();
        root.Require("BattleFace").SetActive(true); // the map's face shows before a battle
        for (const std::string& path : parts) root.Require(path).SetActive(true);
        E().Step();

        std::vector<eng::RectF> rects;
        for (const std::string& path : parts) {
            const eng::RectF r = root.Require(path).RequireComponent<eng::RectTransform>().ScreenRect();
            EXPECT_TRUE(r.w > 0 && r.h > 0) << size << ": " << path << " is not laid out";
            EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.w <= static_cast<float>(screen.width) &&
                        r.y + r.h <= static_cast<float>(screen.height))
                << size << ": " << path << " leaves the screen";
            rects.push_back(r);
        }
        // Skills and Bag share their place: only one is open at a time.
        for (std::size_t i = 0; i < parts.size(); ++i)
            for (std::size_t j = i + 1; j < parts.size(); ++j) {
                if (i == 1 && j == 2) continue;
                EXPECT_FALSE(Overlap(rects[i], rects[j])) << size << ": " << parts[i] << " overlaps " << parts[j];
            }
    }
}

} // namespace
