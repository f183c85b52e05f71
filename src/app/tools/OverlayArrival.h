#pragma once
// For tool and test scenes that stand in for a game scene: does what the real
// scene's window does on arrival, turning the sky and fading the loading
// overlay out when the scene was reached through it.
#include "engine/scene/Component.h"

namespace dk {

class OverlayArrival : public eng::Component {
protected:
    void Start() override;
};

} // namespace dk
