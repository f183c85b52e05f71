#include "gameui/common/CancelKey.h"

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "framework/ZEStruct.h"
#include "framework/ZMgrAudio.h"
#include "framework/ZMgrEvent.h"
#include "framework/ui/ZMgrUI.h"
#include "framework/ui/ZUIWinMsgBox.h"
#include "gameui/common/ZUIWinSettings.h"

void HandleCancelKey() {
    ZMgrUI* ui = ZMgrUI::Ins;
    if (!ui || ui->BlockDepth > 0) return;
    // A question on top is answered first: Escape is its 取消; one without it waits for its answer.
    if (auto* box = dynamic_cast<ZUIWinMsgBox*>(ui->Find(ZUIWinMsgBox::kTypeName)); box && box->GetNode().ActiveSelf()) {
        if (eng::Button* cancel = box->BtnCancel.TryGet(); cancel && cancel->GetNode().ActiveInHierarchy()) cancel->Press();
        return;
    }
    auto* settings = dynamic_cast<ZUIWinSettings*>(ui->Find(ZUIWinSettings::kTypeName));
    if (!settings) return;
    if (settings->GetNode().ActiveSelf()) {
        ZHelper::PlaySound("cancel");
        settings->Continue();
        return;
    }
    if (ZMgrEvent::Ins) {
        const ZEventResult used = ZMgrEvent::Ins->Dispatch(ZEStruct::KeyCancel{});
        if (const bool* b = used.As<bool>(); b && *b) return;
    }
    ZHelper::PlaySound("click");
    ui->WinShow<ZUIWinSettings>();
}

void HandleDropButton() {
    ZMgrUI* ui = ZMgrUI::Ins;
    if (!ui || ui->BlockDepth > 0 || !ZMgrEvent::Ins) return;
    if (auto* box = ui->Find(ZUIWinMsgBox::kTypeName); box && box->GetNode().ActiveSelf()) return; // it waits for its answer
    // Over the settings window the scene below keeps its selection, as it does for a tap.
    if (auto* settings = ui->Find(ZUIWinSettings::kTypeName); settings && settings->GetNode().ActiveSelf()) return;
    ZMgrEvent::Ins->Dispatch(ZEStruct::KeyCancel{});
}

void ListenToCancelKey(eng::EventSystem& events) {
    events.OnCancel().AddListener(HandleCancelKey);
    events.OnDrop().AddListener(HandleDropButton);
}
