// The kitchen window in-process, starting on a small stand-in of the adventure
// scene where it is the bag view: selling tells the battle window, a second
// click on an item only shows it again, cooking before any guest keeps its
// dish, controls are big enough, and the way back to the kitchen behind the
// loading overlay.
#include <gmock/gmock.h>

#include "app/ToolComponents.h"
#include "gamecore/ZMgrData.h"
#include "engine/render/Graphics.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "app/NodePath.h"
#include "framework/ZEStruct.h"
#include "framework/ZMgrEvent.h"
#include "framework/ui/ZMgrUI.h"
#include "support/EngineFixture.h"
#include "gameui/kitchen/ZUIWinCook.h"

namespace {

class KitchenBagViewTest : public dktest::EngineTest {
protected:
    void SetUp() override {
        Boot({std::string(DK_TEST_FIXTURE_DIR) + "/kitchen"});
        dk::RegisterProgramComponents(E());
        E().Gfx().SetScreen({1280, 720});
        E().Scenes().LoadScene("BattleBase");
        Settle();
        win = static_cast<ZUIWinCook*>(ZMgrUI::Ins->Find("ZUIWinCook"));
        ASSERT_NE(win, nullptr);
        persist = ZMgrData::Ins->Persist.get();
    }

    // Frames until the tables are in and no flow holds the input.
    void Settle() {
        for (int i = 0; i < 600; ++i) {
            E().Step();
            if (ZMgrData::Ins && ZMgrData::Ins->Config && ZMgrUI::Ins && ZMgrUI::Ins->BlockDepth == 0 && i > 30) return;
        }
        FAIL() << "the bag view did not settle";
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) E().Step();
    }
    void Click(const std::string& path) {
        E().UiEvents().QueueTap(eng::ClickPointOf(eng::ResolveNodePath(path, E().Scenes(), E().Components())));
        E().Step();
    }

    ZUIWinCook* win = nullptr;
    ZDataPersist* persist = nullptr;
};

TEST_F(KitchenBagViewTest, SellingRaisesTheMoneyAndTellsTheBattleWindowEachTime) {
    int refreshes = 0;
    ZMgrEvent::Ins->RegistPersist<ZEStruct::RefreshBBase>([&](ZEStruct::RefreshBBase) { ++refreshes; });
    persist->ItemsInBag = {{500001, 2}};
    win->RefreshListItem();
    Click("ZUIWinCook.CGroupListItem/#0");
    Frames(30);
    Click("ZUIWinCook.CGroupListItem/#0"); // a second click in the adventure only shows the item again
    Frames(30);
    EXPECT_TRUE(persist->ItemsOnCutboard.empty());
    Click("ZUIWinCook.CGroupInfoItem/BtnSell");
    Click("ZUIWinCook.CGroupInfoItem/BtnSell");
    EXPECT_EQ(persist->Money, 5000 + 2 * 12);
    EXPECT_EQ(refreshes, 2);
    EXPECT_EQ(persist->ItemsInBag, (std::vector<ItemStack>{{500001, 0}})) << "the sold-out stack stays until the next tab switch";
    EXPECT_EQ(ZMgrData::Ins->Temp->ListIndex, -1);
}

// Between two showings a battle puts its drops into the bag: the view shows them, and
// an empty bag says so on the list with the hint on its own panel.
TEST_F(KitchenBagViewTest, ShownAgainTheViewHoldsWhatCameInAndAnEmptyBagSaysSo) {
    ASSERT_TRUE(persist->ItemsInBag.empty());
    eng::Node& list = win->CGroupListItem->GetNode();
    EXPECT_TRUE(list.Require("Empty").ActiveSelf());
    EXPECT_TRUE(win->TxtInfoEmpty->GetNode().Parent()->ActiveSelf()) << "the hint's panel";
    EXPECT_FALSE(win->CGroupInfoItem->GetNode().Require("Hint").ActiveSelf()) << "no board to put things on here";

    ZMgrUI::Ins->WinHide("ZUIWinCook");
    Frames(30);
    persist->ItemsInBag = {{500001, 2}, {500004, 1}};
    ZMgrUI::Ins->WinShow("ZUIWinCook");
    Frames(30);
    EXPECT_FALSE(list.Require("Empty").ActiveSelf());
    EXPECT_TRUE(list.Child(1).Require("Icon").ActiveSelf());
    EXPECT_EQ(list.Child(1).Require("Num").RequireComponent<eng::Label>().Text(), "1");
    Click("ZUIWinCook.CGroupListItem/#1");
    Frames(30);
    EXPECT_TRUE(win->CGroupInfoItem->GetNode().ActiveSelf());
    EXPECT_FALSE(win->TxtInfoEmpty->GetNode().Parent()->ActiveSelf());
}

// A battle that empties stacks can leave the view on a page the bag no longer has.
TEST_F(KitchenBagViewTest, ShownAgainAfterTheBagShrankThePageIsPulledBack) {
    for (std::int32_t i = 0; i < 20; ++i) persist->ItemsInBag.push_back({500001 + i % 12, 1});
    ZDataTemp& temp = *ZMgrData::Ins->Temp;
    win->RefreshListItem();
    Click("ZUIWinCook.CGroupPageNum/BtnRight");
    Frames(30);
    ASSERT_EQ(temp.ListPage, 1);
    Click("ZUIWinCook.CGroupListItem/#1");
    Frames(30);
    ASSERT_EQ(temp.ListIndex, 19);

    ZMgrUI::Ins->WinHide("ZUIWinCook");
    Frames(30);
    persist->ItemsInBag.resize(3);
    ZMgrUI::Ins->WinShow("ZUIWinCook");
    Frames(30);
    EXPECT_EQ(temp.ListPage, 0);
    EXPECT_EQ(temp.ListIndex, -1);
    EXPECT_EQ(win->CGroupPageNum->GetNode().Require("Num").RequireComponent<eng::Label>().Text(), "1/1");
    EXPECT_TRUE(win->CGroupListItem->GetNode().Child(2).Require("Icon").ActiveSelf());
}

TEST_F(KitchenBagViewTest, CookingBeforeAnyGuestAddsTheDishInsteadOfLosingIt) {
    ASSERT_TRUE(persist->DishList.empty());
    persist->ItemsOnCutboard = {500001, 0, 500001, 500004};
    win->StartTask(win->CookStart());
    Settle();
    Frames(300);
    EXPECT_EQ(persist->DishList, (std::vector<ItemStack>{{610001, 1}}));
    EXPECT_TRUE(persist->ItemsOnCutboard.empty());
    EXPECT_EQ(ZMgrUI::Ins->BlockDepth, 0);
}

// Back to the kitchen behind the overlay: the sky turns to day first, the guest cards come
// only once the overlay is gone.
TEST_F(KitchenBagViewTest, ArrivingInTheKitchenBehindTheOverlayTurnsTheSkyBeforeTheGuests) {
    ZDataTemp& temp = *ZMgrData::Ins->Temp;
    temp.IsDay = false;
    ZMgrUI::Ins->ShowLoading([this] { E().Scenes().LoadScene("Cook"); });
    Frames(40);
    ASSERT_TRUE(E().Scenes().IsLoaded("Cook"));
    auto* cook = static_cast<ZUIWinCook*>(ZMgrUI::Ins->Find("ZUIWinCook"));
    ASSERT_NE(cook, nullptr);
    eng::Node& guests = cook->CGroupListGuest->GetNode();
    EXPECT_TRUE(ZMgrUI::Ins->CGroupLoading->GetNode().ActiveSelf());
    EXPECT_FALSE(guests.ActiveSelf()) << "no cards while the sky turns";
    Frames(60 * 4);
    EXPECT_FALSE(ZMgrUI::Ins->CGroupLoading->GetNode().ActiveSelf());
    EXPECT_TRUE(guests.ActiveSelf());
    EXPECT_TRUE(temp.IsDay);
}

// Fingers need room: every control of the window template is at least 32 x 32 canvas units.
TEST_F(KitchenBagViewTest, EveryControlIsBigEnoughToTouch) {
    std::vector<eng::Node*> controls;
    std::vector<eng::Node*> stack = {&win->GetNode()};
    while (!stack.empty()) {
        eng::Node* n = stack.back();
        stack.pop_back();
        if (n->GetComponent<eng::Button>() || n->GetComponent<eng::EventTrigger>()) controls.push_back(n);
        for (const auto& c : n->Children()) stack.push_back(c.get());
    }
    ASSERT_GE(controls.size(), 55u); // slots, cards, board places, rows and buttons
    for (eng::Node* n : controls) {
        const auto& rect = n->RequireComponent<eng::RectTransform>();
        if (rect.AnchorMin() != rect.AnchorMax()) continue; // stretched with its parent (the backdrop)
        EXPECT_GE(rect.SizeDelta().x, 32) << n->Path();
        EXPECT_GE(rect.SizeDelta().y, 32) << n->Path();
    }
}

} // namespace
