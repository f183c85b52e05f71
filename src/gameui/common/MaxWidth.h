#pragma once
// Keeps a panel at most 16:9 of its own height wide, and never wider than
// its parent, so wide screens get margins instead of a stretched panel. The
// height comes from the node's anchors; the horizontal anchors should meet.
#include "engine/ui/RectRule.h"

class MaxWidth : public eng::RectRule {
public:
    void Apply(eng::RectTransform& rect, const eng::UiRect& parent) override;
};
