#pragma once
// Gallery scene: two windows that hand over to each other, and the buttons that
// open them, a message box and a sky change behind the loading overlay.
#include "engine/core/Object.h"
#include "framework/ui/ZUIWin.h"

namespace eng {
class Button;
class Label;
}

namespace dk {

class ZUIWinGalleryA : public ZUIWin {
public:
    static constexpr const char* kTypeName = "ZUIWinGalleryA";
    eng::Ref<eng::Button> BtnNext;
    void Init() override;
};

class ZUIWinGalleryB : public ZUIWin {
public:
    static constexpr const char* kTypeName = "ZUIWinGalleryB";
    eng::Ref<eng::Button> BtnBack;
    eng::Ref<eng::Button> BtnClose;
    void Init() override;
};

class GalleryControls : public eng::Component {
public:
    eng::Ref<eng::Button> BtnWindows;
    eng::Ref<eng::Button> BtnMessage;
    eng::Ref<eng::Button> BtnSky;
    eng::Ref<eng::Label> TxtStatus;

protected:
    void Start() override;
};

} // namespace dk
