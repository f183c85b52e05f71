#pragma once
// On the battle's main camera: frames the running level's map inside the part
// of the screen that the battle window's side panels leave free, whatever the
// screen's aspect. Margins are in units of the interface's reference area
// (640 x 360, scaled to fit the screen as the canvas is).
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

class BattleCamera : public eng::Component {
public:
    eng::Vec2 ReferenceResolution{640, 360};
    float MarginLeft = 0;
    float MarginRight = 0;
    float MarginTop = 0;
    float MarginBottom = 0;
    float Padding = 0.25f; // world units kept round the map

protected:
    void LateUpdate() override;
};
