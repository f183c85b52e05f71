// The kitchen window under a resting mouse: a dish slot shows its recipe in
// the information panel without choosing it, leaving shows the chosen dish
// again; a finger's tap never previews (it chooses).
#include <gmock/gmock.h>

#include "framework/FrameworkComponents.h"
#include "gamecore/CoreComponents.h"
#include "gamecore/ZMgrData.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/ZMgrUI.h"
#include "gameui/common/CommonComponents.h"
#include "gameui/kitchen/KitchenComponents.h"
#include "gameui/kitchen/ZUIWinCook.h"
#include "support/EngineFixture.h"

namespace {

// Boots an engine on a small scene, drives the kitchen window with queued pointer events and reads
// the dish name back from the information panel. SetUp loads the scene, waits for the
// configuration, finds the window and accepts a guest with two taps. The test then mixes mouse
// moves with taps, comparing the panel's text with ListIndex in the records. The pointer helpers
// settle the engine before returning, so expectations read the state after the transitions.
constexpr const char* kScene = R"({ "nodes": [
  { "template": "Prefab/Managers" },
  { "name": "Canvas", "components": [ { "type": "Canvas" }, { "type": "ZUIInitWin", "FirstShow": "Canvas/WinCook" } ],
    "children": [ { "template": "Prefab/UI/WinCook" } ] } ] })";

class WinCookHoverTest : public dktest::EngineTest {
protected:
    void SetUp() override {
        // The base SetUp is not called, so this Boot creates the engine that every E() below
        // needs. The temp folder is the overlay through which LoadScene finds the scene file.
        Boot({dir.Path()});
        dir.Write("Scenes/Cook.json", kScene);
        dk::RegisterCoreComponents(E().Components());
        dk::RegisterFrameworkComponents(E().Components(), E().Behaviours());
        dk::RegisterCommonComponents(E().Components());
        dk::RegisterKitchenComponents(E().Components());
        auto op = E().Scenes().LoadScene("Cook");
        while (!op->done) E().Step();
        ASSERT_EQ(op->error, "");
        // The limit of 600 steps keeps a configuration that never arrives from hanging the test.
        for (int i = 0; i < 600 && !(ZMgrData::Ins && ZMgrData::Ins->Config); ++i) E().Step();
        ASSERT_TRUE(ZMgrData::Ins->Config);
        for (auto& root : E().Scenes().Find("Cook")->Roots())
            if (root->Name() == "Canvas") win = root->Require("WinCook").GetComponent<ZUIWinCook>();
        ASSERT_NE(win, nullptr);
        Settle();
        // A guest taken, as a finger does it: the dish list comes in.
        TapAt(win->CGroupListGuest->GetNode().Child(0));
        TapAt(win->CGroupInfoGuest->GetNode().Require("BtnAccept"));
    }
    // Waits for the block depth to fall to 0, at most 600 steps, then runs 60 more frames. Reading
    // the panel sooner could catch it in the middle of a fade.
    void Settle() {
        for (int i = 0; i < 600 && ZMgrUI::Ins->BlockDepth > 0; ++i) E().Step();
        E().RunFrames(60); // the fades
    }
    eng::Vec2 SlotCentre(int slot) {
        return win->CGroupListDish->GetNode().Child(static_cast<std::size_t>(slot)).RequireComponent<eng::RectTransform>().ScreenCenter();
    }
    void Pointer(eng::PointerInput::Type type, eng::Vec2 at) {
        E().UiEvents().QueuePointer({type, eng::kMousePointerId, false, at, {}});
        Settle();
    }
    // A finger's: enter, down, up, click, exit in one frame.
    void TapAt(eng::Node& node) {
        E().UiEvents().QueueTap(node.RequireComponent<eng::RectTransform>().ScreenCenter());
        Settle();
    }
    void Tap(int slot) { TapAt(win->CGroupListDish->GetNode().Child(static_cast<std::size_t>(slot))); }
    // Gives an empty string while the panel is inactive or fully transparent, whatever text its
    // label still holds.
    std::string Shown() {
        eng::Node& info = win->CGroupInfoDish->GetNode();
        return info.ActiveInHierarchy() && win->CGroupInfoDish->Alpha() > 0 ? info.Require("Name").RequireComponent<eng::Label>().Text() : "";
    }
    dktest::TempDir dir;
    ZUIWinCook* win = nullptr;
};

TEST_F(WinCookHoverTest, ARestingMouseShowsASlotAndLeavingShowsTheChosenDish) {
    EXPECT_EQ(Shown(), "") << "nothing chosen: the hint";
    Pointer(eng::PointerInput::Type::Move, SlotCentre(3));
    EXPECT_EQ(Shown(), "烤肉");
    EXPECT_EQ(ZMgrData::Ins->Temp->ListIndex, -1) << "pointing chooses nothing";
    Pointer(eng::PointerInput::Type::Leave, {});
    EXPECT_EQ(Shown(), "");

    Tap(0);
    EXPECT_EQ(Shown(), "炖肉");
    Pointer(eng::PointerInput::Type::Move, SlotCentre(1));
    EXPECT_EQ(Shown(), "煎蛋卷");
    Pointer(eng::PointerInput::Type::Move, win->BtnCook->GetNode().RequireComponent<eng::RectTransform>().ScreenCenter());
    EXPECT_EQ(Shown(), "炖肉") << "off the slot: the chosen dish again, so its buttons act on what they show";
    // The hover over slot 1 left the choice made by Tap(0) alone, so the index is still 0.
    EXPECT_EQ(ZMgrData::Ins->Temp->ListIndex, 0);

    // A preview would end with the tap's own exit event. The name still showing after the settle,
    // together with index 2, proves a choice.
    Tap(2);
    EXPECT_EQ(Shown(), "蘑菇汤") << "a finger's tap chooses";
    EXPECT_EQ(ZMgrData::Ins->Temp->ListIndex, 2);
}

} // namespace
