#pragma once
// The interface canvas: the root of an interface subtree, drawn over the
// world after every camera (an overlay pass, run in hierarchy order). It fits
// its reference resolution to the output (CanvasScaling.h), lays out its
// rects, and draws its graphics parent before children, siblings in order;
// the last drawn is the topmost for the pointer. Text and SVG sprites are
// rasterised at the physical pixel size, so they stay sharp at any size.
//
// Keep canvas nodes at the world origin: canvas space then is the world space
// of interface nodes. A canvas inside another draws its own subtree, after
// the outer one.
#include <cstdint>
#include <vector>

#include "engine/render/OverlayPass.h"
#include "engine/ui/CanvasLayout.h"
#include "engine/ui/CanvasScaling.h"
#include "engine/serial/EnumField.h"

namespace eng {

class ComponentRegistry;
class Graphic;

template <>
struct EnumNames<CanvasFit> {
    static constexpr const char* kKind = "canvas fit";
    static constexpr std::array<std::pair<std::string_view, CanvasFit>, 2> kValues{
        {{"Expand", CanvasFit::Expand}, {"Letterbox", CanvasFit::Letterbox}}};
};

struct RaycastHit {
    Graphic* graphic = nullptr;
    Node* node = nullptr;
};

class Canvas final : public OverlayPass {
public:
    static constexpr const char* kTypeName = "Canvas";
    static void RegisterType(ComponentRegistry& registry);
    // The running engine's canvasReference (EngineOptions).
    static Vec2 DefaultReference();

    Canvas();
    Vec2 ReferenceResolution() const noexcept { return reference_; }
    void SetReferenceResolution(Vec2 size);
    CanvasFit Fit() const noexcept { return fit_; }
    void SetFit(CanvasFit fit) noexcept;

    // Of the last layout.
    const CanvasMetrics& Metrics() const noexcept { return metrics_; }

    // Lays the subtree out now for the current output size.
    void UpdateLayout();
    // Lays out unless nothing changed since the last layout.
    void EnsureLayout();
    // The same, and lays out when the last frame did not draw (headless
    // frames): picking then uses the layout the player saw drawn.
    void EnsurePickable();
    // Something the layout reads changed: the next draw, query or pick lays out again.
    void MarkDirty() noexcept { dirty_ = true; }
    // Layouts run so far: a frame in which nothing under the canvas changed runs none.
    std::uint64_t LayoutCount() const noexcept { return layouts_; }

    // The topmost pointer target under a screen point (output pixels).
    bool Raycast(Vec2 screen, RaycastHit& out) const;
    // Interactable controls that show, for keyboard navigation.
    const std::vector<SelectableEntry>& Selectables() const noexcept { return layout_.selectables; }
    // What the last layout will draw (benchmarks, tests).
    std::size_t DrawCount() const noexcept { return layout_.draws.size(); }

    void CollectOverlay(DrawList& out, const OverlayView& view) override;

    void CheckLoaded() const override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void LayOut(ScreenSize screen);
    bool Changed(ScreenSize screen) const noexcept;
    float MinTarget() const noexcept;

    Vec2 reference_;
    CanvasFit fit_ = CanvasFit::Expand;

    CanvasMetrics metrics_;
    CanvasLayout layout_;
    ScreenSize laidOutScreen_{0, 0};
    std::uint64_t laidOutFrame_ = ~0ull;
    std::uint64_t laidOutGeneration_ = 0;
    std::uint64_t laidOutChange_ = 0; // the subtree's change stamp after the layout
    float laidOutMinTarget_ = 0;
    std::uint64_t layouts_ = 0;
    bool dirty_ = true;
    bool busy_ = false; // laying out or drawing: queries from inside answer from what is there
    std::vector<std::uint64_t> reportedGraphics_;
};

} // namespace eng
