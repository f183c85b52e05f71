#include "gameui/common/ZUIWinTitle.h"

#include "gamecore/ZMgrData.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventTrigger.h"
#include "framework/ZHelperFades.h"
#include "framework/ZMgrAudio.h"
#include "framework/ui/LoadingExtra.h"
#include "framework/ui/ZMgrUI.h"
#include "gameui/common/SceneChange.h"
#include "gameui/common/ZUIWinSettings.h"

namespace {
void PlaySound(const char* name) {
    ZHelper::PlaySound(name);
}
} // namespace

void ZUIWinTitle::Init() {
    auto& enter = GetNode().Require("BtnEnter").RequireComponent<eng::EventTrigger>();
    eng::Ref<ZUIWinTitle> self(this);
    auto start = [self](const eng::PointerEventData&) {
        PlaySound("click");
        if (ZUIWinTitle* title = self.TryGet()) LoadSceneBehindOverlay(*title, "Cook");
    };
    // A click, or Enter on the keyboard when the button is selected.
    for (auto kind : {eng::PointerEventKind::Click, eng::PointerEventKind::Submit}) {
        enter.Remove(kind);
        enter.Add(ZHelper::EventEntry(kind, start));
    }
    auto& settings = GetNode().Require("BtnSettings").RequireComponent<eng::Button>();
    settings.OnClick().RemoveAllListeners();
    settings.OnClick().AddListener([] {
        PlaySound("click");
        ZMgrUI::Ins->WinShow<ZUIWinSettings>();
    });
}

void ZUIWinTitle::Start() {
    if (ZMgrAudio::Ins) ZMgrAudio::Ins->BGMPlay("night");
    ZMgrUI& ui = *ZMgrUI::Ins;
    eng::CanvasGroup* overlay = ui.CGroupLoading.TryGet();
    if (!overlay || !overlay->GetNode().ActiveInHierarchy()) {
        ZMgrData::Ins->ResetData();
        return;
    }
    if (ZMgrData::Ins->Temp->IsDay) {
        // The night must be back before the overlay lifts; the reset comes after.
        overlay->GetNode().RequireComponent<LoadingExtra>().ChangeSky([] {
            if (ZMgrUI::Ins) ZMgrUI::Ins->HideLoading({});
            if (ZMgrData::Ins) ZMgrData::Ins->ResetData();
        });
        return;
    }
    ui.HideLoading({});
    ZMgrData::Ins->ResetData();
}
