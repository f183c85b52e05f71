#pragma once
// Keeps a picture at its own aspect and just large enough to cover its
// parent, growing about its pivot and cutting off what does not fit: a
// backdrop drawn for 16:9 also fills a 4:3 or a 21:9 screen without bands,
// and the point under its pivot (the kitchen's hearth, under the wok) stays
// where it is. `Size` is the picture's drawn size; it never shrinks below
// that. The node's anchors must meet in one point.
#include "engine/core/Math.h"
#include "engine/ui/RectRule.h"

class CoverParent : public eng::RectRule {
public:
    eng::Vec2 Size{100, 100};
    void Apply(eng::RectTransform& rect, const eng::UiRect& parent) override;
};
