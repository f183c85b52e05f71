#pragma once
// Something with a natural size that a content-size fitter can fit its rect
// to: a label's text, an image's sprite, a grid's cells.
#include "engine/ui/CanvasScaling.h"
#include "engine/ui/RectMath.h"

namespace eng {

struct LayoutQuery {
    const CanvasMetrics& metrics;
    UiRect rect; // the node's rect as it stands (a label wraps at its width)
};

class LayoutSource {
public:
    virtual ~LayoutSource() = default;
    // Canvas units.
    virtual float MinSize(Axis, const LayoutQuery&) { return 0; }
    virtual float PreferredSize(Axis axis, const LayoutQuery& query) = 0;
};

} // namespace eng
