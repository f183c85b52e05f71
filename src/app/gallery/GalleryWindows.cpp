/*
 * Connects the gallery's buttons to window changes, a message box and a sky change. Each button
 * goes through Wire, which plays the click sound before the action. The two windows hide
 * themselves before showing each other, so they take turns on screen.
 */
#include "app/gallery/GalleryWindows.h"

#include "gamecore/ZMgrData.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "framework/ZMgrAudio.h"
#include "framework/ui/LoadingExtra.h"
#include "framework/ui/ZMgrUI.h"

namespace dk {
namespace {

void Click() {
    ZHelper::PlaySound("click");
}

// Init runs again at every scene load: drop the old listener first.
template <class F>
void Wire(eng::Button& button, F&& action) {
    button.OnClick().RemoveAllListeners();
    // The action is stored inside the listener, because the lambda passed to Wire is gone by the
    // time of a click.
    button.OnClick().AddListener([action = std::forward<F>(action)] {
        Click();
        action();
    });
}

} // namespace

void ZUIWinGalleryA::Init() {
    Wire(*BtnNext, [] {
        ZMgrUI::Ins->WinHide<ZUIWinGalleryA>();
        ZMgrUI::Ins->WinShow<ZUIWinGalleryB>();
    });
}

void ZUIWinGalleryB::Init() {
    Wire(*BtnBack, [] {
        ZMgrUI::Ins->WinHide<ZUIWinGalleryB>();
        ZMgrUI::Ins->WinShow<ZUIWinGalleryA>();
    });
    Wire(*BtnClose, [] { ZMgrUI::Ins->WinHide<ZUIWinGalleryB>(); });
}

void GalleryControls::Start() {
    eng::Ref<eng::Label> status = TxtStatus;
    auto say = [status](std::string text) {
        // The label may be gone when the message is answered; the text is then dropped.
        if (eng::Label* l = status.TryGet()) l->SetText(std::move(text));
    };
    Wire(*BtnWindows, [] { ZMgrUI::Ins->WinShow<ZUIWinGalleryA>(); });
    Wire(*BtnMessage, [say] {
        ZMgrUI::Ins->MsgShow("要把今天的<color=yellow>特价菜</color>挂上招牌吗？", [say] { say("已挂上招牌"); }, false);
    });
    Wire(*BtnSky, [] {
        ZMgrUI& ui = *ZMgrUI::Ins;
        // The steps are chained by callbacks: the sky changes once the overlay calls back, and the
        // overlay is hidden only when the sky change does.
        ui.ShowLoading([] {
            auto& sky = ZMgrUI::Ins->CGroupLoading->GetNode().RequireComponent<LoadingExtra>();
            sky.ChangeSky([] { ZMgrUI::Ins->HideLoading({}); });
        });
    });
}

} // namespace dk
