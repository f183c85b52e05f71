// The title and the settings window on the shipped scene: a new game on every
// visit, the way to the kitchen behind the overlay (and back when the kitchen
// is missing), the settings window's slide and its title button, the order of
// sky and reset on the way back, the cancel key, and the sound settings.
#include <gmock/gmock.h>

#include "gamecore/CoreComponents.h"
#include "gamecore/ZMgrData.h"
#include "engine/audio/AudioSystem.h"
#include "engine/render/Graphics.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "framework/FrameworkComponents.h"
#include "framework/ZEStruct.h"
#include "framework/ZMgrAudio.h"
#include "framework/ZMgrEvent.h"
#include "framework/settings/SettingsStore.h"
#include "framework/ui/ZMgrUI.h"
#include "support/EngineFixture.h"
#include "gameui/common/CancelKey.h"
#include "gameui/common/CommonComponents.h"
#include "gameui/common/ZUIWinSettings.h"

namespace {

// A kitchen stand-in: the managers and a settings window, nothing else.
constexpr const char* kCookScene = R"({ "nodes": [
  { "template": "Prefab/Managers" },
  { "name": "Canvas", "components": [ { "type": "Canvas" } ], "children": [
    { "name": "Windows", "components": [
        { "type": "RectTransform", "AnchorMin": [0, 0], "AnchorMax": [1, 1], "SizeDelta": [0, 0] },
        { "type": "ZUIInitWin" } ],
      "children": [ { "template": "Prefab/UI/WinSettings", "name": "WinSettings" } ] } ] } ] })";

// There is no SetUp here: a test calls Start first, because it chooses whether a kitchen scene
// exists. After that the tests work by taps and the cancel key, and call Idle between steps so
// that slides, fades and loads are over before the next input.
class TitleSettingsTest : public dktest::EngineTest {
protected:
    void Start(bool withCook) {
        // Without the extra folder there is no Cook scene to load, which the test of the missing
        // kitchen uses.
        if (withCook) {
            cookDir.Write("Scenes/Cook.json", kCookScene);
            Boot({cookDir.Path()});
        }
        // Set before the title loads, so the layout and the tap positions taken from it belong to
        // this screen size.
        E().Gfx().SetScreen({1280, 720});
        dk::RegisterCoreComponents(E().Components());
        dk::RegisterFrameworkComponents(E().Components(), E().Behaviours());
        dk::RegisterCommonComponents(E().Components());
        // Cancel() queues a navigation input, and this is what ties that input to the settings
        // window.
        ListenToCancelKey(E().UiEvents());
        E().Scenes().LoadScene("Title");
        Idle();
        ASSERT_TRUE(E().Scenes().IsLoaded("Title"));
    }
    // The settings store is a singleton that outlives a test, so volumes and the fullscreen choice
    // would otherwise carry over into the next one.
    void TearDown() override {
        SettingsStore::Instance().Reset();
        EngineTest::TearDown();
    }

    // Asks whether the node is active, not how opaque it is, so an overlay that is still fading
    // out counts as shown.
    bool OverlayShown() const { return ZMgrUI::Ins->CGroupLoading->GetNode().ActiveInHierarchy(); }
    // Frames until no block, overlay or load is pending (at most 10 s).
    void Idle() {
        for (int i = 0; i < 600; ++i) {
            // Asks before stepping, so an idle scene costs no frame. ZMgrUI::Ins is tested before
            // its members because it can still be null while the first scene loads.
            if (!E().Scenes().HasPending() && ZMgrUI::Ins && ZMgrUI::Ins->BlockDepth == 0 && !OverlayShown() &&
                ZMgrData::Ins->Config)
                return;
            E().Step();
        }
        FAIL() << "still busy after 10 s";
    }
    eng::Node& Node(const std::string& scene, const std::string& path) {
        eng::Node* n = E().Scenes().Find(scene)->Find(path);
        // Throwing ends the test with the missing path in the message, where a null reference
        // would crash the whole run.
        if (!n) throw std::runtime_error("no node " + path);
        return *n;
    }
    // A tap through the event system, as a finger would.
    void Tap(eng::Node& node) {
        // The centre is taken at the moment of the tap, so a node that is still sliding should be
        // given time to settle first.
        E().UiEvents().QueueTap(node.RequireComponent<eng::RectTransform>().ScreenCenter());
        E().Step();
    }
    void TapAt(eng::Node& node, float fractionX) {
        const eng::RectF r = node.RequireComponent<eng::RectTransform>().ScreenRect();
        // fractionX runs from the left edge at 0 to the right edge at 1, at half height. On a
        // slider from x = 100 that is 200 wide, 0.25 taps x = 150.
        E().UiEvents().QueueTap({r.x + r.w * fractionX, r.y + r.h * 0.5f});
        E().Step();
    }
    // Looked up on each call because the title and the kitchen have a settings window of their
    // own. A reference kept across a scene change would point into the scene that is gone.
    ZUIWinSettings& Settings() { return *static_cast<ZUIWinSettings*>(ZMgrUI::Ins->Find("ZUIWinSettings")); }
    float InnerX() { return Settings().GetNode().Require("Inner").RequireComponent<eng::RectTransform>().AnchoredPosition().x; }
    void Cancel() {
        E().UiEvents().QueueNavigation(eng::NavigationInput::Cancel);
        E().Step();
    }
    // Expects an idle title on the screen and ends in an idle kitchen. The overlay must show right
    // after the tap, and the 0.4 s cover both its fade and the change of scene.
    void EnterCook() {
        Tap(Node("Title", "Canvas/Windows/WinTitle/BtnEnter"));
        EXPECT_TRUE(OverlayShown());
        E().RunSeconds(0.4);
        ASSERT_TRUE(E().Scenes().IsLoaded("Cook"));
        ASSERT_FALSE(E().Scenes().IsLoaded("Title"));
        // The real kitchen turns the sky and lifts the overlay; the stand-in leaves that to us.
        ZMgrUI::Ins->HideLoading({});
        Idle();
    }

    dktest::TempDir cookDir;
};

TEST_F(TitleSettingsTest, TheTitlePlaysTheNightAndStartsANewGame) {
    Start(false);
    EXPECT_EQ(ZMgrAudio::Ins->CurrentBGM(), "night");
    EXPECT_EQ(ZMgrData::Ins->Persist->Money, 5000);
    EXPECT_EQ(ZMgrUI::Ins->WinList.front()->TypeName(), "ZUIWinTitle");
}

TEST_F(TitleSettingsTest, TheMainButtonIsOffInTheTitleOnlyAndLeadsBackWithTheSkyBeforeTheReset) {
    Start(true);
    Tap(Node("Title", "Canvas/Windows/WinTitle/BtnSettings"));
    Idle();
    EXPECT_TRUE(Settings().GetNode().ActiveSelf());
    // In the title there is nothing to go back to, so the button to the title is off; the
    // kitchen's window below has it on.
    EXPECT_FALSE(Settings().BtnMain->Interactable());
    Tap(Settings().BtnContinue->GetNode());
    Idle();

    // Both passes run in one engine. A pass begins and ends in the title, which is why EnterCook
    // can find the enter button again in the second.
    for (const bool day : {true, false}) {
        EnterCook();
        Cancel(); // the kitchen's settings window
        Idle();
        ASSERT_TRUE(Settings().GetNode().ActiveSelf());
        EXPECT_TRUE(Settings().BtnMain->Interactable()) << "day " << day;
        // Money and bag get values a new game doesn't have, so the moment of the reset can be
        // seen: 1234 before it, 5000 and an empty bag after it.
        ZMgrData::Ins->Persist->Money = 1234;
        ZMgrData::Ins->Persist->ItemsInBag = {{1001, 2}};
        ZMgrData::Ins->Temp->IsDay = day;
        Tap(Settings().BtnMain->GetNode());
        E().RunSeconds(0.4); // the overlay covers the screen, the title loads and sets up
        ASSERT_TRUE(E().Scenes().IsLoaded("Title"));
        EXPECT_TRUE(OverlayShown());
        if (day) {
            EXPECT_EQ(ZMgrData::Ins->Persist->Money, 1234) << "by day the reset waits for the night sky";
            // The flag turns to night at once while the sky takes its time, so IsDay alone doesn't
            // tell that the reset has been done.
            EXPECT_FALSE(ZMgrData::Ins->Temp->IsDay);
            // Together with the 0.4 s above this is 2.9 s after the tap, still within the turning
            // of the sky. The overlay and the old money must both hold until it ends.
            E().RunSeconds(2.5);
            EXPECT_TRUE(OverlayShown()) << "the sky is still turning";
            EXPECT_EQ(ZMgrData::Ins->Persist->Money, 1234);
        } else {
            EXPECT_EQ(ZMgrData::Ins->Persist->Money, 5000) << "by night the reset comes at once";
        }
        Idle();
        EXPECT_EQ(ZMgrData::Ins->Persist->Money, 5000);
        EXPECT_TRUE(ZMgrData::Ins->Persist->ItemsInBag.empty());
        EXPECT_FALSE(ZMgrData::Ins->Temp->IsDay);
        EXPECT_EQ(ZMgrUI::Ins->BlockDepth, 0);
    }
}

TEST_F(TitleSettingsTest, ContinueSlidesThePanelOutAndTheNextOpeningSlidesInFrom200) {
    Start(false);
    ZMgrUI::Ins->WinShow<ZUIWinSettings>();
    E().Step();
    // The panel slides from x = 200 to 0, so after a single frame it must still be near its start.
    EXPECT_GT(InnerX(), 150);
    Idle();
    EXPECT_FLOAT_EQ(InnerX(), 0);
    Tap(Settings().BtnContinue->GetNode());
    // The window is caught in the middle of closing. The wide range of 20 to 180 proves movement
    // without tying the test to the easing curve.
    E().RunSeconds(0.15);
    EXPECT_GT(InnerX(), 20) << "half way out";
    EXPECT_LT(InnerX(), 180);
    EXPECT_TRUE(Settings().GetNode().ActiveSelf()) << "still fading";
    Idle();
    EXPECT_FLOAT_EQ(InnerX(), 200);
    EXPECT_FALSE(Settings().GetNode().ActiveSelf());
    ZMgrUI::Ins->WinShow<ZUIWinSettings>();
    // Read without a step in between: opening itself has to put the panel at 200, or the first
    // frame would show it in another place.
    EXPECT_FLOAT_EQ(InnerX(), 200);
}

TEST_F(TitleSettingsTest, AMissingKitchenIsLoggedAndTheOverlayLiftsAgain) {
    Start(false);
    Tap(Node("Title", "Canvas/Windows/WinTitle/BtnEnter"));
    // Idle fails if the overlay or a block remains, so getting past it already shows that the
    // failed load was cleaned up. The tap on the settings button then proves that input arrives
    // again.
    Idle();
    EXPECT_TRUE(log.Contains("loading scene \"Cook\" failed"));
    EXPECT_TRUE(E().Scenes().IsLoaded("Title"));
    EXPECT_EQ(ZMgrUI::Ins->BlockDepth, 0);
    Tap(Node("Title", "Canvas/Windows/WinTitle/BtnSettings"));
    Idle();
    EXPECT_TRUE(Settings().GetNode().ActiveSelf()) << "the title still answers";
}

TEST_F(TitleSettingsTest, TheCancelKeyOpensAndClosesTheSettingsUnlessAWindowUsesItFirst) {
    Start(false);
    Cancel();
    Idle();
    EXPECT_TRUE(Settings().GetNode().ActiveSelf());
    Cancel();
    Idle();
    EXPECT_FALSE(Settings().GetNode().ActiveSelf());

    int asked = 0;
    // The listener returns true for the first press, which uses it up, and false for the second,
    // which goes on to open the window. The count of 2 shows that both presses reached it.
    ZMgrEvent::Ins->Regist<ZEStruct::KeyCancel>([&](ZEStruct::KeyCancel) { return ++asked == 1; });
    Cancel();
    Idle();
    EXPECT_FALSE(Settings().GetNode().ActiveSelf()) << "the first press was used by the listener";
    Cancel();
    Idle();
    EXPECT_TRUE(Settings().GetNode().ActiveSelf());
    EXPECT_EQ(asked, 2);
}

TEST_F(TitleSettingsTest, TheSlidersAndTogglesSetTheSound) {
    Start(false);
    ZMgrUI::Ins->WinShow<ZUIWinSettings>();
    Idle();
    // A tap on the track sets the value by its place, so a quarter of the width gives a volume of
    // about 0.25. The tolerance leaves room for rounding of the position.
    TapAt(Settings().SliderMusic->GetNode(), 0.25f);
    EXPECT_NEAR(ZMgrAudio::Ins->VolumeBGM(), 0.25f, 0.01f);
    TapAt(Settings().SliderSound->GetNode(), 0.5f);
    EXPECT_NEAR(ZMgrAudio::Ins->VolumeSound(), 0.5f, 0.01f);
    EXPECT_NEAR(SettingsStore::Instance().Get().SoundVolume, 0.5f, 0.01f);

    eng::Node& check = Settings().BtnMute->GetNode().Require("Check");
    EXPECT_FALSE(check.ActiveSelf());
    Tap(Settings().BtnMute->GetNode());
    EXPECT_TRUE(check.ActiveSelf());
    // Muting works on the master gain, apart from the two volumes. Although these are now 0.25 and
    // 0.5, the gain returns to 1 when the mute is lifted.
    EXPECT_FLOAT_EQ(E().Audio().Backend().MasterGain(), 0.0f);
    Tap(Settings().BtnMute->GetNode());
    EXPECT_FLOAT_EQ(E().Audio().Backend().MasterGain(), 1.0f);
}

// The toggle asks the window through the store's display hook and shows what the
// window did, so F11 pressed in between leaves no stale tick.
TEST_F(TitleSettingsTest, TheFullscreenToggleSwitchesTheWindowAndShowsItsState) {
    Start(false);
    bool fullscreen = false;
    // A local variable plays the window: the first function reports its state and the second
    // changes it, so no real display is touched.
    SettingsStore::Instance().SetDisplay({[&] { return fullscreen; }, [&](bool on) { fullscreen = on; }});
    ZMgrUI::Ins->WinShow<ZUIWinSettings>();
    Idle();
    eng::Node& check = Settings().BtnFullscreen->GetNode().Require("Check");
    EXPECT_FALSE(check.ActiveSelf());
    Tap(Settings().BtnFullscreen->GetNode());
    EXPECT_TRUE(fullscreen);
    EXPECT_TRUE(check.ActiveSelf());
    EXPECT_TRUE(SettingsStore::Instance().Get().Window.Fullscreen) << "remembered for the next start";
    Tap(Settings().BtnFullscreen->GetNode());
    EXPECT_FALSE(fullscreen);
    EXPECT_FALSE(check.ActiveSelf());
    // The hook's functions refer to the local variable above, so they must be out of the store
    // before the test returns.
    SettingsStore::Instance().SetDisplay({});
}

} // namespace
