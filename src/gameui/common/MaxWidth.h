#pragma once
// Keeps a panel at most 16:9 of its own height wide, and never wider than
// its parent, so wide screens get margins instead of a stretched panel. The
// height comes from the node's anchors; the horizontal anchors should meet.
#include "engine/scene/Component.h"

class MaxWidth : public eng::Component {
public:
    void CheckChange();

protected:
    void OnEnable() override { CheckChange(); }
    void Update() override { CheckChange(); }
};
