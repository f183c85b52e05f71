#pragma once
// The title: every visit starts a new game. "BtnEnter" (pointer bindings)
// leads to the kitchen behind the overlay, "BtnSettings" (a button) opens the
// settings window. Arriving by day, the sky turns back to night first.
#include "framework/ui/ZUIWin.h"

class ZUIWinTitle : public ZUIWin {
public:
    static constexpr const char* kTypeName = "ZUIWinTitle";
    void Init() override;

protected:
    void Start() override;
};
