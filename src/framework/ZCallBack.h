#pragma once
// A callback that scene assets (animation or interface events) can fire.
#include <functional>

#include "engine/scene/Component.h"

class ZCallBack : public eng::Component {
public:
    std::function<void()> CallBack;
    // Runs the callback if one is set.
    void InvokeCB() {
        if (CallBack) CallBack();
    }
};
