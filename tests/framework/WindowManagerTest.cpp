// The window manager: window order and interactivity, nested input blocks,
// fades and their timing, the message box, and the loading overlay with its sky.
#include <gmock/gmock.h>

#include "gamecore/CoreComponents.h"
#include "framework/FrameworkComponents.h"
#include "gamecore/ZMgrData.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "framework/ZHelperFades.h"
#include "framework/ZMgrEvent.h"
#include "framework/ui/LoadingExtra.h"
#include "framework/ui/ZMgrUI.h"
#include "support/EngineFixture.h"

namespace {

// The window hooks cannot reach the fixture, so they write through this pointer. SetUp aims it at
// the fixture's own list, which has to happen before a window hook runs.
std::vector<std::string>* journal = nullptr;

// Each Name makes a distinct class, so WinShow and WinHide can tell the test windows apart by type
// while the hooks are written once.
template <const char* Name>
struct TestWin : ZUIWin {
    static constexpr const char* kTypeName = Name;
    void Init() override { journal->push_back(std::string(Name) + ".Init"); }
    void OnShowOver() override { journal->push_back(std::string(Name) + ".ShowOver"); }
    void OnHideOver() override { journal->push_back(std::string(Name) + ".HideOver"); }
    void OnRestoreFocus() override { journal->push_back(std::string(Name) + ".Focus"); }
};
// Named arrays are needed because a string literal cannot be a template argument.
constexpr char kA[] = "WinA";
constexpr char kB[] = "WinB";
using WinA = TestWin<kA>;
using WinB = TestWin<kB>;

class WindowManagerTest : public dktest::EngineTest {
protected:
    // Builds by hand the tree the window manager expects: an input blocker and a loading overlay,
    // both inactive at first, with the manager's fields pointed at them. The engine owns the nodes
    // and components; the fixture keeps plain pointers.
    void SetUp() override {
        EngineTest::SetUp();
        journal = &lines;
        dk::RegisterCoreComponents(E().Components());
        dk::RegisterFrameworkComponents(E().Components(), E().Behaviours());
        scene = &E().Scenes().Adopt(std::make_unique<eng::Scene>("S"), eng::LoadMode::Additive);
        eng::Node& managers = scene->CreateRoot("Managers");
        data = &managers.AddComponent<ZMgrData>();
        managers.AddComponent<ZMgrEvent>();
        ui = &managers.AddComponent<ZMgrUI>();
        eng::Node& block = managers.CreateChild("Block");
        block.SetActive(false);
        ui->BlockObj = &block;
        eng::Node& loading = managers.CreateChild("Loading");
        loading.SetActive(false);
        ui->CGroupLoading = &loading.AddComponent<eng::CanvasGroup>();
        // The names and the nesting matter, as the sky parts are looked up by paths such as
        // "Inner/StarRotate". They are in place before LoadingExtra is added.
        eng::Node& inner = loading.CreateChild("Inner");
        inner.CreateChild("StarRotate");
        for (const char* name : {"DayForward", "DaySky", "NightForward", "NightSky"})
            inner.CreateChild(name).AddComponent<eng::Image>();
        sky = &loading.AddComponent<LoadingExtra>();
    }
    // Adds a hidden window the way the manager wants it: inactive node, canvas group linked, entry
    // at the end of WinList. The type name is set before the component is added, hence the
    // separate unique_ptr.
    template <class W>
    W& AddWindow(const std::string& name) {
        eng::Node& node = scene->CreateRoot(name);
        node.SetActive(false);
        auto& group = node.AddComponent<eng::CanvasGroup>();
        auto w = std::make_unique<W>();
        w->SetTypeName(W::kTypeName);
        auto& win = static_cast<W&>(node.AddComponent(std::move(w)));
        win.CGroup = &group;
        ui->WinList.emplace_back(&win);
        return win;
    }
    eng::Scene* scene = nullptr;
    ZMgrData* data = nullptr;
    ZMgrUI* ui = nullptr;
    LoadingExtra* sky = nullptr;
    std::vector<std::string> lines;
};

TEST_F(WindowManagerTest, ShowingPutsAWindowOnTopAndCoversTheOneBelow) {
    auto& a = AddWindow<WinA>("A");
    auto& b = AddWindow<WinB>("B");
    ui->WinShow<WinA>();
    ui->WinShow<WinB>();
    // The front of the list is the top window. B was added last, and showing it moves it from the
    // back to the front.
    EXPECT_EQ(ui->WinList[0].TryGet(), &b);
    EXPECT_TRUE(b.CGroup->Interactable());
    EXPECT_FALSE(a.CGroup->Interactable());
    E().RunSeconds(0.4);
    // Hiding changes order and interactivity at once, while the node stays active until the 0.3 s
    // fade is over. That is why the list and the flags are checked before time runs.
    ui->WinHide<WinB>();
    EXPECT_EQ(ui->WinList.back().TryGet(), &b);
    EXPECT_FALSE(b.CGroup->Interactable());
    EXPECT_TRUE(a.CGroup->Interactable());
    E().RunSeconds(0.4);
    EXPECT_FALSE(b.GetNode().ActiveSelf());
    // A regains focus when B starts to hide, before B's HideOver at the end of its fade. No Init
    // entry appears, so showing a window does not call that hook.
    EXPECT_THAT(lines, ::testing::ElementsAre("WinA.ShowOver", "WinB.ShowOver", "WinA.Focus", "WinB.HideOver"));
    EXPECT_EQ(ui->BlockDepth, 0);
}

TEST_F(WindowManagerTest, KeepInteractableWindowsStayInteractive) {
    auto& a = AddWindow<WinA>("A");
    // The flag exempts a window from losing its interactivity when another one is shown over it.
    a.KeepInteractable = true;
    AddWindow<WinB>("B");
    ui->WinShow<WinA>();
    ui->WinShow<WinB>();
    EXPECT_TRUE(a.CGroup->Interactable());
}

TEST_F(WindowManagerTest, BlocksNestAndSurplusHidesStayAtZero) {
    ui->BlockShow();
    ui->BlockShow();
    ui->BlockHide();
    // Two shows and one hide leave the depth at 1, so the blocker stays. A surplus hide must not
    // take the depth below zero, or the next show would only bring it back to 0 and block nothing.
    EXPECT_TRUE(ui->BlockObj->ActiveSelf());
    ui->BlockHide();
    EXPECT_FALSE(ui->BlockObj->ActiveSelf());
    ui->BlockHide();
    EXPECT_EQ(ui->BlockDepth, 0);
}

TEST_F(WindowManagerTest, HideThenShowEndsVisible) {
    auto& a = AddWindow<WinA>("A");
    ui->WinShow<WinA>();
    E().RunSeconds(0.4);
    // Drops the entry of the first show, so the comparison below covers just the hide and the
    // second show.
    lines.clear();
    a.Hide();
    // Showing during a fade-out first completes that hide, callback and all, and then fades in
    // from 0. Without this, the old fade could still switch the node off later, and its block has
    // to be given back as well.
    a.Show({});
    EXPECT_THAT(lines, ::testing::ElementsAre("WinA.HideOver")) << "the hide completed at once";
    EXPECT_FLOAT_EQ(a.CGroup->Alpha(), 0);
    E().RunSeconds(0.4);
    EXPECT_TRUE(a.GetNode().ActiveSelf());
    EXPECT_FLOAT_EQ(a.CGroup->Alpha(), 1);
    EXPECT_EQ(ui->BlockDepth, 0);
}

TEST_F(WindowManagerTest, AShowTakesTweenDurationAndTimeScaleZeroHoldsIt) {
    auto& a = AddWindow<WinA>("A");
    bool shown = false;
    ui->WinShow<WinA>(nullptr, [&] { shown = true; });
    // 17 frames are about 0.283 s, just short of the duration, so one more frame decides the test.
    E().RunFrames(17);
    EXPECT_FALSE(shown);
    E().RunFrames(1);
    EXPECT_TRUE(shown) << "0.3 s = 18 frames";
    auto& b = AddWindow<WinB>("B");
    // Window fades run on scaled time, so at scale 0 a full second of frames leaves the alpha
    // where it started.
    E().Clock().SetTimeScale(0);
    ui->WinShow<WinB>();
    E().RunFrames(60);
    EXPECT_FLOAT_EQ(b.CGroup->Alpha(), 0);
    EXPECT_EQ(ui->BlockDepth, 1) << "the held fade keeps its block";
    (void)a;
}

TEST_F(WindowManagerTest, AnUnregisteredClassLogsAndDoesNothing) {
    ui->WinShow("ZUIWinNowhere");
    ui->WinHide("ZUIWinNowhere");
    // Show and hide report one error each. Neither may take an input block first, as no fade would
    // follow to release it.
    EXPECT_EQ(log.Count(eng::LogLevel::Error, "ZUIWinNowhere"), 2);
    EXPECT_EQ(ui->BlockDepth, 0);
}

TEST_F(WindowManagerTest, AWindowDestroyedMidFadeDoesNotLeaveTheInputBlocked) {
    auto& a = AddWindow<WinA>("A");
    ui->WinShow<WinA>();
    EXPECT_EQ(ui->BlockDepth, 1);
    // The fade would normally release the block when it completes, but the window is gone before
    // that; the depth has to return to 0 all the same.
    a.GetNode().Destroy();
    E().RunSeconds(0.5);
    EXPECT_EQ(ui->BlockDepth, 0);
}

TEST_F(WindowManagerTest, FadesStopEachOtherAndRestartFromTheRightAlpha) {
    auto& node = scene->CreateRoot("Panel");
    auto& group = node.AddComponent<eng::CanvasGroup>();
    ZHelper::FadeOutCGroup(&group);
    ZHelper::FadeInCGroup(&group, false);
    // Long enough for either fade to finish, so a fade-out that was still alive would have
    // deactivated the node by now.
    E().RunSeconds(0.5);
    EXPECT_TRUE(node.ActiveSelf()) << "the fade-out was stopped before it could deactivate the node";
    group.SetAlpha(0.4f);
    auto fade = ZHelper::FadeInCGroup(&group, false);
    E().Step();
    EXPECT_GE(group.Alpha(), 0.4f) << "an active group fades from where it is";
    node.SetActive(false);
    ZHelper::FadeInCGroup(&group, true);
    EXPECT_FLOAT_EQ(group.Alpha(), 0) << "an inactive group starts from 0";
    EXPECT_FALSE(ZHelper::FadeOutCGroup(nullptr).Valid()) << "no group: no fade";
    // The reference is made before the node is destroyed. The step lets the destruction take
    // effect, and the fade must then notice the dead reference.
    eng::Ref<eng::CanvasGroup> gone(&group);
    node.Destroy();
    E().Step();
    EXPECT_FALSE(ZHelper::FadeInCGroup(gone, false).Valid()) << "a destroyed group: no fade";
}

TEST_F(WindowManagerTest, LoadingOverlayRunsOnUnscaledTimeAndDropsTemporaryListeners) {
    int temp = 0;
    ZMgrEvent::Ins->Regist<int>([&](int) { ++temp; });
    bool loaded = false;
    E().Clock().SetTimeScale(0);
    ui->ShowLoading([&] { loaded = true; });
    // ShowLoading has already dropped the temporary listeners, so this event finds nobody and the
    // counter stays at 0.
    ZMgrEvent::Ins->Dispatch(1);
    EXPECT_EQ(temp, 0);
    // 18 frames are 0.3 s of real time. With the time scale at 0, the fade can finish only if it
    // ignores that scale.
    E().RunFrames(18);
    EXPECT_TRUE(loaded);
    EXPECT_EQ(ui->BlockDepth, 0);
    bool hidden = false;
    ui->HideLoading([&] { hidden = true; });
    E().RunFrames(5);
    // The first fade-out is 5 frames in. Its callback still has to run, or whoever waits for the
    // overlay to close would wait for ever.
    ui->ShowLoading({}); // during the fade-out: it finishes at once, then fades in again
    EXPECT_TRUE(hidden);
    EXPECT_TRUE(ui->CGroupLoading->GetNode().ActiveSelf());
    EXPECT_FLOAT_EQ(ui->CGroupLoading->Alpha(), 0);
}

TEST_F(WindowManagerTest, TwoSkyChangesReturnToTheFirstTimeOfDay) {
    ui->CGroupLoading->GetNode().SetActive(true);
    eng::Node& star = ui->CGroupLoading->GetNode().Require("Inner/StarRotate");
    EXPECT_FLOAT_EQ(star.LocalRotation(), 180) << "night at the start";
    int done = 0;
    sky->ChangeSky([&] { ++done; });
    // A change ends within 3.05 s and turns the star by 180 degrees: 180 at night, 360 by day, 540
    // at night again. The angle keeps growing and does not wrap, so the last check expects 540 and
    // not 180.
    E().RunSeconds(3.05);
    EXPECT_TRUE(data->Temp->IsDay);
    EXPECT_FALSE(ui->CGroupLoading->GetNode().Require("Inner/NightSky").ActiveSelf());
    sky->ChangeSky([&] { ++done; });
    E().RunSeconds(3.05);
    EXPECT_EQ(done, 2);
    EXPECT_FALSE(data->Temp->IsDay);
    EXPECT_NEAR(star.LocalRotation(), 540, 1e-3) << "360 degrees on";
}

} // namespace
