/*
 * Rebuilds the window manager's list when a scene's window root wakes: the scene's windows first,
 * then the surviving persistent ones.
 */
#include "framework/ui/ZUIInitWin.h"

#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/ui/ZMgrUI.h"

void ZUIInitWin::Awake() {
    ZMgrUI& ui = *ZMgrUI::Ins;
    // The manager outlives scene loads, so the previous scene's entries must go.
    ui.WinList.clear();
    // Textures nothing draws any more are freed by the renderer's cache on its own.
    std::vector<ZUIWin*> windows;
    GetNode().GetComponentsInChildren(windows, true);
    for (auto& persist : ui.PersistWins)
        if (ZUIWin* w = persist.TryGet()) windows.push_back(w);
    for (ZUIWin* w : windows) {
        ui.WinList.emplace_back(w);
        w->CGroup = w->GetNode().GetComponent<eng::CanvasGroup>();
        if (!w->CGroup) throw eng::EngineError(w->Describe() + " has no CanvasGroup on its node");
        // CGroup is assigned before Init, so Init may use it.
        w->Init();
    }
    // Comes last because WinShow finds windows through the list filled above.
    if (ZUIWin* first = FirstShow.TryGet()) ui.WinShow(first->TypeName());
    eng::Log::Debug("UIWin init over");
}
