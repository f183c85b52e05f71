/*
 * Binds the window's controls to the settings store and to the ways out of the scene. `Init` wires
 * the listeners, and `OnEnable` copies the stored values into the controls and slides the panel
 * in. Slider changes reach the store at once but are saved in `OnDisable`, while a toggle saves on
 * each press and redraws through `ShowSettings`. The main, continue and exit buttons must be set;
 * the other controls may be missing.
 */
#include "gameui/common/ZUIWinSettings.h"

#include <memory>

#include "engine/Engine.h"
#include "engine/scene/Node.h"
#include "engine/platform/Platform.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenManager.h"
#include "battle/BattleSpeed.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "framework/ZMgrAudio.h"
#include "framework/settings/SettingsStore.h"
#include "framework/ui/ZMgrUI.h"
#include "gameui/common/LeaveRun.h"
#include "gameui/common/SceneChange.h"

namespace {

constexpr float kSlideFrom = 200;
constexpr double kTickInterval = 0.15; // seconds between the sound slider's ticks

void PlaySound(const char* name) {
    ZHelper::PlaySound(name);
}

// Setting the rect as the tween's target is what lets `KillByTarget` stop a slide before the next
// one starts. Only x is animated; y is read again at each step, so a change to it meanwhile is
// kept.
void SlideX(eng::RectTransform& rect, float x, float duration) {
    eng::Ref<eng::RectTransform> r(&rect);
    eng::Tweens()
        .To<float>([r] { return r->AnchoredPosition().x; },
                   [r](float v) { r->SetAnchoredPosition({v, r->AnchoredPosition().y}); }, x, duration)
        .SetTarget(rect);
}

void ShowCheck(eng::Button* toggle, bool on) {
    if (toggle)
        if (eng::Node* check = toggle->GetNode().FindChild("Check")) check->SetActive(on);
}

// Clears before adding, so running `Init` twice does not make one press flip a toggle on and
// straight off again. An unset button is skipped.
template <class F>
void Wire(eng::Ref<eng::Button>& button, F&& action) {
    if (eng::Button* b = button.TryGet()) {
        b->OnClick().RemoveAllListeners();
        b->OnClick().AddListener(std::forward<F>(action));
    }
}

} // namespace

void ZUIWinSettings::Init() {
    // The listeners hold a checked reference instead of `this`: at night the title step waits in a
    // message for the player's answer, and the window may be gone by then.
    eng::Ref<ZUIWinSettings> self(this);
    BtnMain->OnClick().RemoveAllListeners();
    BtnMain->OnClick().AddListener([self] {
        PlaySound("click");
        LeaveRun("返回标题", [self] {
            if (ZUIWinSettings* win = self.TryGet()) LoadSceneBehindOverlay(*win, "Title");
        });
    });
    BtnContinue->OnClick().RemoveAllListeners();
    BtnContinue->OnClick().AddListener([self] {
        PlaySound("cancel");
        if (ZUIWinSettings* win = self.TryGet()) win->Continue();
    });
    BtnExit->OnClick().RemoveAllListeners();
    BtnExit->OnClick().AddListener([] { LeaveRun("退出游戏", [] { eng::Engine::Current().Quit(0); }); });
    // Where the program cannot quit, the exit button is not shown at all.
    BtnExit->GetNode().SetActive(eng::kProgramCanQuit);

    // The player's settings: heard at once, written when the window closes.
    if (eng::Slider* music = SliderMusic.TryGet()) {
        music->OnValueChanged().RemoveAllListeners();
        music->OnValueChanged().AddListener([](float v) { SettingsStore::Instance().SetMusicVolume(v); });
    }
    if (eng::Slider* sound = SliderSound.TryGet()) {
        sound->OnValueChanged().RemoveAllListeners();
        // A tick at the new level, so the player hears what they chose; a drag
        // ticks a few times a second, not every frame.
        // (The listener list calls copies, so the time lives outside the lambda.)
        auto lastTick = std::make_shared<double>(-1.0);
        sound->OnValueChanged().AddListener([lastTick](float v) {
            SettingsStore::Instance().SetSoundVolume(v);
            // Unscaled time, so the tick rate stays the same when the game is paused or sped up.
            const double now = eng::Engine::Current().Clock().UnscaledTimeSinceStart();
            // The start value of -1 lets the first change tick at once. After a tick at 2.00 s,
            // changes at 2.05 and 2.10 set the volume silently, and one at 2.16 ticks again.
            if (*lastTick >= 0 && now - *lastTick < kTickInterval) return;
            *lastTick = now;
            PlaySound("click");
        });
    }
    Wire(BtnMute, [self] {
        SettingsStore& store = SettingsStore::Instance();
        store.SetMuted(!store.Get().Muted);
        store.Save();
        PlaySound("click");
        // The check mark is redrawn from the store instead of being flipped here, so it shows the
        // value actually held.
        if (ZUIWinSettings* win = self.TryGet()) win->ShowSettings();
    });
    Wire(BtnMuteUnfocused, [self] {
        SettingsStore& store = SettingsStore::Instance();
        store.SetMuteWhenUnfocused(!store.Get().MuteWhenUnfocused);
        store.Save();
        PlaySound("click");
        if (ZUIWinSettings* win = self.TryGet()) win->ShowSettings();
    });
    Wire(BtnFullscreen, [self] {
        SettingsStore& store = SettingsStore::Instance();
        store.SetFullscreen(!store.Fullscreen());
        store.Save();
        PlaySound("click");
        if (ZUIWinSettings* win = self.TryGet()) win->ShowSettings();
    });
    Wire(BtnBattleSpeed, [self] {
        SettingsStore& store = SettingsStore::Instance();
        store.SetBattleSpeed(NextBattleSpeed(store.Get().BattleSpeed));
        store.Save();
        PlaySound("click");
        if (ZUIWinSettings* win = self.TryGet()) win->ShowSettings();
    });
}

void ZUIWinSettings::ShowSettings() {
    const UserSettings& s = SettingsStore::Instance().Get();
    // Set without notifying: a normal set would run the listeners, writing the volumes back and
    // playing a tick whenever the window opens.
    if (eng::Slider* music = SliderMusic.TryGet()) music->SetValueWithoutNotify(s.MusicVolume);
    if (eng::Slider* sound = SliderSound.TryGet()) sound->SetValueWithoutNotify(s.SoundVolume);
    ShowCheck(BtnMute.TryGet(), s.Muted);
    ShowCheck(BtnMuteUnfocused.TryGet(), s.MuteWhenUnfocused);
    ShowCheck(BtnFullscreen.TryGet(), SettingsStore::Instance().Fullscreen());
    if (eng::Button* speed = BtnBattleSpeed.TryGet())
        if (eng::Node* label = speed->GetNode().FindChild("Label"))
            if (auto* text = label->GetComponent<eng::Label>()) text->SetText("×" + std::to_string(s.BattleSpeed));
}

void ZUIWinSettings::OnEnable() {
    auto& inner = GetNode().Require("Inner").RequireComponent<eng::RectTransform>();
    // There is no title to return to from the title itself.
    if (eng::Engine::Current().Scenes().IsLoaded("Title")) BtnMain->SetInteractable(false);
    // A closing slide that is still running would otherwise fight the opening one over x.
    eng::Tweens().KillByTarget(inner);
    inner.SetAnchoredPosition({kSlideFrom, 0});
    SlideX(inner, 0, ZMgrUI::Ins->TweenDuration);
    ShowSettings();
}

// Saving here spares a file write for every step of a slider drag.
void ZUIWinSettings::OnDisable() { SettingsStore::Instance().Save(); }

void ZUIWinSettings::Continue() {
    auto& inner = GetNode().Require("Inner").RequireComponent<eng::RectTransform>();
    eng::Tweens().KillByTarget(inner);
    // The slide is started, not awaited, so `WinHide` is called while the panel is still at its
    // old place.
    SlideX(inner, kSlideFrom, ZMgrUI::Ins->TweenDuration);
    ZMgrUI::Ins->WinHide(this);
}
