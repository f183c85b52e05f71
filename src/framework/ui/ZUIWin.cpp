/*
 * Fades a window in or out through its group's alpha, with input blocked meanwhile. Show and Hide
 * share fade_, so each finishes the other's running fade before starting its own.
 */
#include "framework/ui/ZUIWin.h"

#include "engine/scene/Node.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/ZHelperFades.h"
#include "framework/ui/ZMgrUI.h"

void ZUIWin::FinishFade() {
    // Completing runs the fade's own completion steps, so the window's state stays consistent.
    if (fade_.IsActive()) fade_.Complete();
    fade_ = {};
}

void ZUIWin::Show(std::function<void()> cb) {
    ZMgrUI& ui = *ZMgrUI::Ins;
    // Held before FinishFade, whose completion releases the older block; the count thus stays
    // above zero.
    auto block = ui.HoldBlock();
    FinishFade();
    eng::CanvasGroup& group = *CGroup;
    group.SetAlpha(0);
    GetNode().SetActive(true);
    eng::Ref<ZUIWin> self(this);
    fade_ = ZHelper::TweenGroupAlpha(group, 1, ui.TweenDuration)
                .SetDelay(ShowDelay)
                .SetUnscaled(IgnoreTimeScale)
                .OnComplete([self, block, cb = std::move(cb)] {
                    // Released first, so `cb` and OnShowOver can accept input or open another
                    // window.
                    block->Release();
                    if (cb) cb();
                    // Looked up after `cb`, which may have destroyed the window.
                    if (ZUIWin* w = self.TryGet()) w->OnShowOver();
                });
}

void ZUIWin::Hide() {
    ZMgrUI& ui = *ZMgrUI::Ins;
    auto block = ui.HoldBlock();
    FinishFade();
    eng::Ref<ZUIWin> self(this);
    fade_ = ZHelper::TweenGroupAlpha(*CGroup, 0, ui.TweenDuration).SetUnscaled(IgnoreTimeScale).OnComplete([self, block] {
        // Deactivated while input is still blocked, so a faded window cannot be tapped.
        if (ZUIWin* w = self.TryGet()) w->GetNode().SetActive(false);
        block->Release();
        if (ZUIWin* w = self.TryGet()) w->OnHideOver();
    });
}
