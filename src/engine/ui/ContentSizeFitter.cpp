/*
 * Fits a rect to its layout source one axis at a time: place the rect, ask the source for a size,
 * adjust it, then store it as a size delta.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/serial/ComponentRegistry.h"
#include "engine/ui/LayoutSource.h"
#include "engine/ui/RectTransform.h"

namespace eng {

void ContentSizeFitter::RegisterType(ComponentRegistry& registry) {
    registry.Register<ContentSizeFitter>(kTypeName)
        .Field("HorizontalFit", &ContentSizeFitter::horizontal_)
        .Field("VerticalFit", &ContentSizeFitter::vertical_);
}

void ContentSizeFitter::Fit(RectTransform& rect, const UiRect& parent, LayoutSource& source, const CanvasMetrics& metrics) {
    for (Axis axis : {Axis::Horizontal, Axis::Vertical}) {
        const FitMode mode = axis == Axis::Horizontal ? horizontal_ : vertical_;
        if (mode == FitMode::Unconstrained) continue;
        // Read afresh in each pass: the vertical query must carry the width that the horizontal
        // pass just set.
        RectAnchoring a = rect.Anchoring();
        const LayoutQuery query{metrics, PlaceRect(a, parent).local};
        const float size = AdjustSize(axis, mode == FitMode::MinSize ? source.MinSize(axis, query) : source.PreferredSize(axis, query));
        // Only the delta along this axis changes, so an unconstrained axis keeps its own.
        SetAlong(a.sizeDelta, axis, SizeDeltaFor(a, parent, axis, size));
        rect.SetSizeDelta(a.sizeDelta);
    }
}

} // namespace eng
