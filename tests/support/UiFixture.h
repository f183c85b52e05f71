#pragma once
// A headless engine with one live canvas (640x360 reference on a 1280x720
// screen, so one canvas unit is two pixels) and helpers to build interface
// nodes and to press the pointer on them.
#include <string>

#include "engine/core/Math.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "support/EngineFixture.h"

namespace eng {
class Image;
class Scene;
}

namespace dktest {

class UiTest : public EngineTest {
protected:
    void SetUp() override;

    // A child rect of `parent` (the canvas node when null) with a centred pivot.
    eng::Node& Rect(const std::string& name, eng::Vec2 position, eng::Vec2 size, eng::Node* parent = nullptr);
    // The same with an image that is a pointer target.
    eng::Image& Panel(const std::string& name, eng::Vec2 position, eng::Vec2 size, eng::Node* parent = nullptr);

    // Screen pixels of a canvas point (origin at the centre, y up).
    eng::Vec2 Screen(eng::Vec2 canvasPoint) const;
    eng::Node* HitAt(eng::Vec2 canvasPoint);
    // A script-style tap (enter, down, up, click, exit), delivered by one frame.
    void Tap(eng::Vec2 canvasPoint);
    void Mouse(eng::PointerInput::Type type, eng::Vec2 canvasPoint);

    eng::Scene* scene = nullptr;
    eng::Node* root = nullptr;
    eng::Canvas* canvas = nullptr;
};

} // namespace dktest
