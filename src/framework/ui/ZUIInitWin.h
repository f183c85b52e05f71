#pragma once
// The window root of a scene: registers the scene's windows (and the persistent
// ones) with the window manager when it wakes, initialises them and shows the first.
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "framework/ui/ZUIWin.h"

class ZUIInitWin : public eng::Component {
public:
    eng::Ref<ZUIWin> FirstShow; // scene; may be none

protected:
    void Awake() override;
};
