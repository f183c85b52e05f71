/*
 * Orders the scene's windows in WinList and guards input while fades run. Showing a window moves
 * it to the front and hiding it moves it to the back, so index 0 is the one that gets focus.
 * Window and loading fades each hold a Block, and all of these share the BlockDepth counter, so
 * input returns only when the last one is released.
 */
#include "framework/ui/ZMgrUI.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "framework/ZHelperFades.h"
#include "framework/ZMgrEvent.h"

void ZMgrUI::Start() {
    eng::Engine::Current().Clock().SetTargetFrameRate(60);
    eng::Engine::Current().Scenes().KeepAcrossLoads(GetNode());
}

// The first match wins, so of two windows with the same type name only the one nearer the top is
// reached. References to destroyed windows are skipped.
ZUIWin* ZMgrUI::Find(const std::string& className) const {
    for (auto& w : WinList)
        if (ZUIWin* win = w.TryGet(); win && win->TypeName() == className) return win;
    return nullptr;
}

void ZMgrUI::WinShow(const std::string& className, std::function<void()> cb) {
    ZUIWin* win = Find(className);
    if (!win) {
        eng::Log::Error("WinShow: no window " + className + " is registered in this scene");
        return;
    }
    // Erasing first keeps the window in the list once: showing C in [A, B, C] gives [C, A, B].
    std::erase_if(WinList, [win](auto& w) { return w.TryGet() == win; });
    WinList.insert(WinList.begin(), eng::Ref<ZUIWin>(win));
    if (WinList.size() > 1)
        if (ZUIWin* below = WinList[1].TryGet(); below && !below->KeepInteractable) below->CGroup->SetInteractable(false);
    eng::UiEvents().ClearSelection();
    win->CGroup->SetInteractable(true);
    win->Show(std::move(cb));
}

void ZMgrUI::WinHide(const std::string& className) {
    ZUIWin* win = Find(className);
    if (!win) {
        eng::Log::Error("WinHide: no window " + className + " is registered in this scene");
        return;
    }
    std::erase_if(WinList, [win](auto& w) { return w.TryGet() == win; });
    // Hidden windows stay registered at the back, so they can be found and shown again: hiding A
    // in [A, B, C] gives [B, C, A].
    WinList.emplace_back(win);
    eng::UiEvents().ClearSelection();
    if (!win->KeepInteractable) win->CGroup->SetInteractable(false);
    // The new front may be a window that is not on screen, hence the ActiveSelf check.
    if (ZUIWin* top = WinList.front().TryGet(); top && top->GetNode().ActiveSelf()) {
        top->CGroup->SetInteractable(true);
        top->OnRestoreFocus();
    }
    win->Hide();
}

void ZMgrUI::BlockShow() {
    eng::UiEvents().SetSendNavigationEvents(false);
    ++BlockDepth;
    if (eng::Node* block = BlockObj.TryGet()) block->SetActive(true);
}

void ZMgrUI::BlockHide() {
    // Two shows need two hides. A surplus hide is reset to zero below, so it cannot cancel a later
    // show.
    if (--BlockDepth > 0) return;
    BlockDepth = 0;
    if (eng::Node* block = BlockObj.TryGet()) block->SetActive(false);
    eng::UiEvents().SetSendNavigationEvents(true);
}

void ZMgrUI::Block::Release() {
    // Makes release count once: a fade's completion releases explicitly and the destructor calls
    // this again.
    if (!held_) return;
    held_ = false;
    if (ZMgrUI::Ins) ZMgrUI::Ins->BlockHide();
}

std::shared_ptr<ZMgrUI::Block> ZMgrUI::HoldBlock() {
    BlockShow();
    return std::shared_ptr<Block>(new Block());
}

void ZMgrUI::MsgShow(std::string content, std::function<void()> cb, bool noCancel) {
    // Must be stored before WinShow, because the message box reads it in OnEnable when its node is
    // activated.
    MsgData = std::make_shared<ZDataMsg>(ZDataMsg{std::move(content), std::move(cb), noCancel});
    WinShow("ZUIWinMsgBox");
}

void ZMgrUI::FinishLoadingFade() {
    // Completing runs the old fade's callback and releases its block, so neither is lost when a
    // new fade takes over.
    if (loadingFade_.IsActive()) loadingFade_.Complete();
    loadingFade_ = {};
}

namespace {
// Scene changes run at full speed even when the game is paused.
eng::TweenHandle FadeOverlay(eng::CanvasGroup& group, float to, float duration) {
    return ZHelper::TweenGroupAlpha(group, to, duration).SetUnscaled();
}
} // namespace

void ZMgrUI::ShowLoading(std::function<void()> cb) {
    if (ZMgrEvent::Ins) ZMgrEvent::Ins->CleanTemp();
    // Taken before the old fade is finished, so the count does not touch zero between the two
    // blocks.
    auto block = HoldBlock();
    FinishLoadingFade();
    eng::CanvasGroup& overlay = *CGroupLoading;
    overlay.SetAlpha(0);
    overlay.GetNode().SetActive(true);
    loadingFade_ = FadeOverlay(overlay, 1, TweenDuration).OnComplete([block, cb = std::move(cb)] {
        // Runs with the overlay opaque and input still blocked, so a scene change made here stays
        // covered.
        if (cb) cb();
        block->Release();
    });
}

void ZMgrUI::HideLoading(std::function<void()> cb) {
    auto block = HoldBlock();
    FinishLoadingFade();
    eng::Ref<eng::CanvasGroup> overlay(CGroupLoading.Get());
    loadingFade_ = FadeOverlay(*overlay, 0, TweenDuration).OnComplete([overlay, block, cb = std::move(cb)] {
        if (eng::CanvasGroup* g = overlay.TryGet()) g->GetNode().SetActive(false);
        if (cb) cb();
        block->Release();
    });
}
