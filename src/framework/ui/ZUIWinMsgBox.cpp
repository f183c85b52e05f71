#include "framework/ui/ZUIWinMsgBox.h"

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "framework/ZMgrAudio.h"
#include "framework/ui/ZMgrUI.h"

namespace {
void Click() {
    ZHelper::PlaySound("click");
}
} // namespace

void ZUIWinMsgBox::Init() {
    BtnCancel->OnClick().RemoveAllListeners();
    BtnConfirm->OnClick().RemoveAllListeners();
    BtnCancel->OnClick().AddListener([] {
        Click();
        ZMgrUI::Ins->WinHide<ZUIWinMsgBox>();
        ZMgrUI::Ins->MsgClear();
    });
    BtnConfirm->OnClick().AddListener([] {
        Click();
        ZMgrUI& ui = *ZMgrUI::Ins;
        ui.WinHide<ZUIWinMsgBox>();
        const std::shared_ptr<ZDataMsg> request = ui.MsgData;
        if (request && request->CBConfirm) request->CBConfirm();
        // A callback that opened a new message keeps it; only this request is cleared.
        if (ui.MsgData == request) ui.MsgClear();
    });
}

void ZUIWinMsgBox::OnEnable() {
    const ZDataMsg* msg = ZMgrUI::Ins ? ZMgrUI::Ins->MsgData.get() : nullptr;
    if (!msg) return; // shown only through MsgShow; nothing to fill in otherwise
    TextMsg->SetText(msg->Content);
    BtnCancel->GetNode().SetActive(!msg->NoCancel);
}
