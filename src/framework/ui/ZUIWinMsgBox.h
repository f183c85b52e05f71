#pragma once
// The message box: the text of the current request, a confirm button and, unless
// the request says otherwise, a cancel button.
#include "engine/core/Object.h"
#include "framework/ui/ZUIWin.h"

namespace eng {
class Button;
class Label;
}

class ZUIWinMsgBox : public ZUIWin {
public:
    static constexpr const char* kTypeName = "ZUIWinMsgBox";
    eng::Ref<eng::Label> TextMsg;
    eng::Ref<eng::Button> BtnCancel;
    eng::Ref<eng::Button> BtnConfirm;

    void Init() override;

protected:
    void OnEnable() override;
};
