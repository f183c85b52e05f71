#include "gameui/common/CancelKey.h"

#include "engine/scene/Node.h"
#include "engine/ui/EventSystem.h"
#include "framework/ZEStruct.h"
#include "framework/ZMgrAudio.h"
#include "framework/ZMgrEvent.h"
#include "framework/ui/ZMgrUI.h"
#include "gameui/common/ZUIWinSettings.h"

void HandleCancelKey() {
    ZMgrUI* ui = ZMgrUI::Ins;
    if (!ui || ui->BlockDepth > 0) return;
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

void ListenToCancelKey(eng::EventSystem& events) { events.OnCancel().AddListener(HandleCancelKey); }
