#pragma once
// One layout pass over a canvas subtree: places every rect, runs the layout
// components (content-size fitters, grids), and lists what to draw and what
// the pointer can hit, in draw order. The lists keep their capacity, so a
// steady frame does not allocate.
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/ui/CanvasScaling.h"
#include "engine/ui/UiFrame.h"

namespace eng {

class Canvas;
class Graphic;
class Node;
class Selectable;

struct DrawEntry {
    Graphic* graphic;
    UiFrame frame;
    float alpha;
    bool clipped;
    RectI clip;
};

struct HitEntry {
    Graphic* graphic;
    Affine2 fromCanvas; // canvas space to the graphic's local space
    UiRect rect;
    // Output pixels that can hit it at all: its bounding box, cut by masks.
    // Most targets fail this cheap test, so a cast over thousands stays fast.
    float x0, y0, x1, y1;
};

struct SelectableEntry {
    Selectable* selectable;
    Vec2 screenCenter;
    RectF screenBox; // output pixels, as drawn
};

class CanvasLayout {
public:
    // `minTarget`: the least hit size of a control, in canvas units (0: as drawn).
    void Run(Canvas& canvas, const CanvasMetrics& metrics, float minTarget = 0);

    std::vector<DrawEntry> draws;
    std::vector<HitEntry> hits;
    std::vector<SelectableEntry> selectables;

private:
    struct State {
        UiFrame frame;
        float alpha = 1;
        bool interactable = true;
        bool blocks = true;
        bool clipped = false;
        RectI clip;
    };
    void Walk(Node& node, const State& parent);
    RectF ScreenBox(const UiFrame& frame) const noexcept;
    float minTarget_ = 0;
    RectI ScreenBounds(const UiFrame& frame) const noexcept;

    Canvas* canvas_ = nullptr;
    const CanvasMetrics* metrics_ = nullptr;
};

} // namespace eng
