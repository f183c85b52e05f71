#pragma once
// The press look of a button: the pressed sprite while the pointer is down,
// and the children (label, icon) sink by Offset so they ride with it.
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"

class BtnSpChangeWithOffset : public eng::Component {
public:
    const eng::Sprite* Normal = nullptr;
    const eng::Sprite* Pressed = nullptr;
    eng::Vec2 Offset{};
    std::vector<eng::Ref<eng::Node>> OffsetExclude; // children that stay put

protected:
    void Awake() override;

private:
    // Relative on purpose: a second press without a release sinks them again.
    void ShiftChildren(eng::Vec2 by) const;
};
