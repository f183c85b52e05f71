#pragma once
// Keeps a picture at its own aspect and just large enough to cover its parent,
// cutting off what does not fit: a backdrop drawn for 16:9 also fills a 4:3
// or a 21:9 screen without bands. `Size` is the picture's size at which it
// covers the reference canvas; it never shrinks below that.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

class CoverParent : public eng::Component {
public:
    eng::Vec2 Size{100, 100};
    void CheckChange();

protected:
    void OnEnable() override { CheckChange(); }
    void Update() override { CheckChange(); }
};
