// The restaurant in-process, past the accepted guest: a buy short of money says
// why and keeps the bag, and the guest bar's reward preview and its marks on the
// demands not yet met follow the dishes.
#include <gmock/gmock.h>

#include "app/NodePath.h"
#include "app/ToolComponents.h"
#include "engine/render/Graphics.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/ZMgrUI.h"
#include "gamecore/ZMgrData.h"
#include "gameui/common/Toast.h"
#include "gameui/kitchen/KitchenNodes.h"
#include "gameui/kitchen/ZUIWinCook.h"
#include "support/EngineFixture.h"

namespace {

// Each test starts with the farmer accepted, no dish cooked and the guest bar in place.
class KitchenGuestBarTest : public dktest::EngineTest {
protected:
    void SetUp() override {
        Boot({std::string(DK_TEST_FIXTURE_DIR) + "/kitchen"});
        // The program's components are registered before the scene loads, because its nodes are
        // built from them.
        dk::RegisterProgramComponents(E());
        E().Gfx().SetScreen({1280, 720});
        E().Scenes().LoadScene("Cook");
        Settle();
        win = static_cast<ZUIWinCook*>(ZMgrUI::Ins->Find("ZUIWinCook"));
        ASSERT_NE(win, nullptr);
        persist = ZMgrData::Ins->Persist.get();
        Click("ZUIWinCook.CGroupListGuest/#0"); // the farmer
        Frames(30);
        Click("ZUIWinCook.CGroupInfoGuest/BtnAccept");
        Settle();
        ASSERT_EQ(persist->GuestID, 200001);
    }

    // Returns after 32 steps at the earliest (i = 31), so a flow started by the click just before
    // has time to raise BlockDepth and is not mistaken for one already finished. FAIL leaves only
    // this helper; the caller goes on.
    void Settle() {
        for (int i = 0; i < 600; ++i) {
            E().Step();
            if (ZMgrData::Ins && ZMgrData::Ins->Config && ZMgrUI::Ins && ZMgrUI::Ins->BlockDepth == 0 && i > 30) return;
        }
        FAIL() << "the kitchen did not settle";
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) E().Step();
    }
    void Click(const std::string& path) {
        // The path is resolved now but the tap is only queued, and the Step below delivers it. The
        // target must therefore exist, and have finished appearing, before the call.
        E().UiEvents().QueueTap(eng::ClickPointOf(eng::ResolveNodePath(path, E().Scenes(), E().Components())));
        E().Step();
    }
    // Returns the raw label text, colour markup included, so the tests compare strings and not
    // numbers.
    std::string Preview() const {
        return kitchen::Child(win->RTransGuestBar->GetNode(), "Inner/Money/Text").RequireComponent<eng::Label>().Text();
    }

    ZUIWinCook* win = nullptr;
    ZDataPersist* persist = nullptr;
};

TEST_F(KitchenGuestBarTest, ABuyShortOfMoneySaysByHowMuchAndKeepsTheBag) {
    persist->Money = 10; // the stew's two meat cost 24
    Click("ZUIWinCook.CGroupListDish/#0");
    Frames(30);
    Click("ZUIWinCook.CGroupInfoDish/List/#0");
    // Asserted, not expected, since the next line dereferences it. 24 - 10 leaves the 14 named
    // there.
    ASSERT_NE(Toast::Live(), nullptr);
    EXPECT_EQ(Toast::Live()->Showing(), "钱不够：还差 14");
    EXPECT_EQ(persist->Money, 10);
    EXPECT_TRUE(persist->ItemsInBag.empty());
}

TEST_F(KitchenGuestBarTest, ThePreviewFollowsWhatIsCookedAndDropped) {
    // Taken before any dish exists; the later checks compare against this text, both for the part
    // before the arrow and for the whole.
    const std::string nothing = Preview();
    EXPECT_THAT(nothing, testing::EndsWith("→<color=#9BE39B>0</color>"));

    persist->ItemsOnCutboard = {500001, 500001, 500004}; // stew: 50 for the farmer
    // The task advances only as frames are stepped, so the preview is read after Settle and a
    // further 300 frames.
    win->StartTask(win->CookStart());
    Settle();
    Frames(300);
    EXPECT_THAT(Preview(), testing::EndsWith("→<color=#9BE39B>50</color>"));
    EXPECT_EQ(Preview().substr(0, Preview().find("→")), nothing.substr(0, nothing.find("→"))) << "the base reward stays";

    Click("ZUIWinCook.CGroupListDish/#0");
    Frames(30);
    Click("ZUIWinCook.CGroupInfoDish/BtnDrop");
    Frames(30);
    // Dropping the only stew brings back the whole text, not just the 0.
    EXPECT_EQ(Preview(), nothing);
}

TEST_F(KitchenGuestBarTest, AMarkStandsBesideEachDemandTheDishesFallShortOf) {
    // The farmer wants satiety 20 and rarity 15; reaching a demand exactly meets it.
    const struct {
        std::vector<ItemStack> dishes;
        // True means the mark is shown. The demands are judged apart: two stews exceed satiety
        // with 28, yet rarity 4 of 15 keeps its mark.
        bool satietyShort, rarityShort;
        const char* why;
    } cases[] = {
        {{}, true, true, "no dish"},
        {{{610001, 2}}, false, true, "two stews: satiety 28, rarity 4"},
        {{{610010, 1}}, false, false, "the curry: 20 and 15"},
        {{{610008, 1}, {610007, 2}}, true, false, "salad and two puddings: 17 and 15"},
    };
    eng::Node& inner = kitchen::Child(win->RTransGuestBar->GetNode(), "Inner");
    for (const auto& c : cases) {
        persist->DishList = c.dishes;
        // The list is replaced directly, without the cooking flow, so the bar has to be refreshed
        // by hand before its marks are read.
        win->RefreshGuestBar();
        EXPECT_EQ(kitchen::Child(inner, "Satiety/Short").ActiveSelf(), c.satietyShort) << c.why;
        EXPECT_EQ(kitchen::Child(inner, "Rarity/Short").ActiveSelf(), c.rarityShort) << c.why;
    }
}

} // namespace
