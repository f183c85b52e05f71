#pragma once
// Sizes its node's rect, per axis, to the minimum or preferred size of the
// layout source on the same node (a label's text, an image's sprite, a
// grid's cells), keeping the anchors. The width is fitted first, so a
// wrapping label's height follows the new width.
#include "engine/serial/EnumField.h"
#include "engine/ui/RectMath.h"
#include "engine/ui/UiComponent.h"

namespace eng {

class ComponentRegistry;
class LayoutSource;
class RectTransform;
struct CanvasMetrics;

enum class FitMode { Unconstrained, MinSize, PreferredSize };

template <>
struct EnumNames<FitMode> {
    static constexpr const char* kKind = "fit mode";
    static constexpr std::array<std::pair<std::string_view, FitMode>, 3> kValues{
        {{"Unconstrained", FitMode::Unconstrained}, {"MinSize", FitMode::MinSize}, {"PreferredSize", FitMode::PreferredSize}}};
};

class ContentSizeFitter : public UiComponent {
public:
    static constexpr const char* kTypeName = "ContentSizeFitter";
    static void RegisterType(ComponentRegistry& registry);

    ContentSizeFitter() : UiComponent(UiRole::Fitter) {}

    FitMode HorizontalFit() const noexcept { return horizontal_; }
    void SetHorizontalFit(FitMode m) noexcept {
        horizontal_ = m;
        MarkCanvasDirty(*this);
    }
    FitMode VerticalFit() const noexcept { return vertical_; }
    void SetVerticalFit(FitMode m) noexcept {
        vertical_ = m;
        MarkCanvasDirty(*this);
    }

    // The layout: fits `rect` (in `parent`, the parent's local rect) to `source`.
    void Fit(RectTransform& rect, const UiRect& parent, LayoutSource& source, const CanvasMetrics& metrics);

protected:
    // The size to set for a fitted size along `axis`; derived fitters may round it.
    virtual float AdjustSize(Axis, float size) const { return size; }

    FitMode horizontal_ = FitMode::Unconstrained;
    FitMode vertical_ = FitMode::Unconstrained;
};

} // namespace eng
