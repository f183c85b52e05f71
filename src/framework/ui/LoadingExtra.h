#pragma once
// The loading overlay's sky: day or night at a glance, and the three-second turn
// from one to the other when a scene arrives through the overlay.
#include <functional>

#include "engine/scene/Component.h"

class LoadingExtra : public eng::Component {
public:
    // Flips the time of day and animates the sky to it; `cb` runs when it is done.
    void ChangeSky(std::function<void()> cb);

protected:
    void OnEnable() override;

private:
    float Duration = 3;
};
