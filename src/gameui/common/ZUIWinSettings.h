#pragma once
// The pause window of every scene with a settings button: continue, back to
// the title (not offered on the title itself), quit (both save by day and ask
// first at night, LeaveRun.h); and the player's settings, which last beyond
// the run (volumes, mutes, fullscreen, battle speed). Its panel "Inner" slides in from the
// right each time it opens.
#include "engine/core/Object.h"
#include "framework/ui/ZUIWin.h"

namespace eng {
class Button;
class Slider;
}

class ZUIWinSettings : public ZUIWin {
public:
    static constexpr const char* kTypeName = "ZUIWinSettings";
    eng::Ref<eng::Button> BtnContinue;
    eng::Ref<eng::Button> BtnMain;
    eng::Ref<eng::Button> BtnExit;
    eng::Ref<eng::Slider> SliderMusic;
    eng::Ref<eng::Slider> SliderSound;
    eng::Ref<eng::Button> BtnMute;           // a toggle: its child "Check" shows it is on
    eng::Ref<eng::Button> BtnMuteUnfocused;
    eng::Ref<eng::Button> BtnFullscreen;     // a toggle like the mutes; F11 does the same
    eng::Ref<eng::Button> BtnBattleSpeed;    // its child "Label" shows the speed

    void Init() override;
    // Slides the panel out and hides the window.
    void Continue();

protected:
    void OnEnable() override;
    // Hidden or gone with its scene: the slider values reach the file.
    void OnDisable() override;

private:
    void ShowSettings();
};
