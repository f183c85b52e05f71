/*
 * Decides when a canvas subtree needs a new layout, and serves drawing and picking from the lists
 * the last one left. LayOut fits the metrics, runs layout_ and stamps the inputs it used; Changed
 * compares those stamps with the present, so EnsureLayout, EnsurePickable and CollectOverlay can
 * reuse a layout that still holds. Raycast lays nothing out itself, so its answer is only as fresh
 * as the last layout. While busy_ is set, the calls that could start a layout return at once.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/Errors.h"
#include "engine/core/Log.h"
#include "engine/render/Graphics.h"
#include "engine/scene/Node.h"
#include "engine/serial/ComponentRegistry.h"
#include "engine/time/Time.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiComponent.h"

namespace eng {
namespace {


// The far edges are outside: a rect at x 0 with width 100 takes 99.9 but not 100.
bool Inside(const RectI& r, Vec2 p) noexcept {
    return p.x >= static_cast<float>(r.x) && p.y >= static_cast<float>(r.y) && p.x < static_cast<float>(r.x + r.w) &&
           p.y < static_cast<float>(r.y + r.h);
}

// Guards re-entry: a query made while the canvas lays out or draws answers from what is there.
class BusyScope {
public:
    explicit BusyScope(bool& flag) noexcept : flag_(flag) { flag_ = true; }
    // Clears the flag instead of restoring it, so two scopes must not nest on one flag. It also
    // runs when a layout throws, which would otherwise leave the canvas busy for good.
    ~BusyScope() { flag_ = false; }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    bool& flag_;
};

} // namespace

Vec2 Canvas::DefaultReference() { return Engine::Current().Options().canvasReference; }

Canvas::Canvas() : reference_(DefaultReference()) {}

void Canvas::RegisterType(ComponentRegistry& registry) {
    registry.Register<Canvas>(kTypeName)
        .Field("ReferenceResolution", &Canvas::reference_)
        .Field("Fit", &Canvas::fit_);
}

void Canvas::SetReferenceResolution(Vec2 size) {
    if (!(size.x > 0 && size.y > 0 && std::isfinite(size.x) && std::isfinite(size.y)))
        throw EngineError(Describe() + ": the reference resolution must be positive");
    reference_ = size;
    MarkDirty();
}

void Canvas::SetFit(CanvasFit fit) noexcept {
    fit_ = fit;
    MarkDirty();
}

void Canvas::CheckLoaded() const {
    if (!(reference_.x > 0 && reference_.y > 0 && std::isfinite(reference_.x) && std::isfinite(reference_.y)))
        throw EngineError(Describe() + ": ReferenceResolution [" + std::to_string(reference_.x) + ", " +
                          std::to_string(reference_.y) + "] must be positive");
}

void Canvas::Awake() {
    try {
        CheckLoaded();
    } catch (const EngineError&) {
        // Replaced before the rethrow, so that no later layout fits to the rejected size.
        reference_ = DefaultReference();
        throw;
    }
}

void Canvas::OnEnable() {
    dirty_ = true;
    GetNode().NoteChange(); // a canvas around this one stops drawing its subtree
    UiEvents().AddCanvas(*this);
}

void Canvas::OnDisable() {
    // Once this canvas is disabled, an enclosing one lays out and draws the subtree itself.
    GetNode().NoteChange();
    UiEvents().RemoveCanvas(*this);
}

float Canvas::MinTarget() const noexcept {
    return Engine::HasCurrent() ? Engine::Current().Options().minTouchTarget : 0.0f;
}

void Canvas::LayOut(ScreenSize screen) {
    BusyScope busy(busy_);
    metrics_ = FitCanvas(screen, reference_, fit_);
    laidOutMinTarget_ = MinTarget();
    layout_.Run(*this, metrics_, laidOutMinTarget_);
    laidOutScreen_ = screen;
    laidOutFrame_ = Clock().FrameCount();
    laidOutGeneration_ = UiComponent::StructureGeneration();
    // The layout's own writes (rects placed, fitters, grids) do not count.
    laidOutChange_ = GetNode().SubtreeChange();
    // Cleared after the run, so a MarkDirty raised by the layout's own writes does not force
    // another layout.
    dirty_ = false;
    ++layouts_;
}

bool Canvas::Changed(ScreenSize screen) const noexcept {
    return dirty_ || screen != laidOutScreen_ || laidOutGeneration_ != UiComponent::StructureGeneration() ||
           laidOutChange_ != GetNode().SubtreeChange() || laidOutMinTarget_ != MinTarget();
}

void Canvas::UpdateLayout() {
    if (!busy_) LayOut(Gfx().Screen());
}

void Canvas::EnsureLayout() {
    if (busy_) return;
    const ScreenSize screen = Gfx().Screen();
    if (laidOutFrame_ == ~0ull || Changed(screen)) LayOut(screen);
}

// In frame 10 a layout stamped 9 still serves, while one stamped 8 is stale (8 + 1 < 10). All ones
// means no layout has run; it has its own test because adding 1 wraps to 0, which would look fresh
// in frame 0.
void Canvas::EnsurePickable() {
    if (busy_) return;
    const ScreenSize screen = Gfx().Screen();
    // Laid out last frame (a drawn frame always is): that is what the player saw.
    const bool stale = laidOutFrame_ == ~0ull || laidOutFrame_ + 1 < Clock().FrameCount();
    if (stale || Changed(screen)) LayOut(screen);
}

bool Canvas::Raycast(Vec2 screen, RaycastHit& out) const {
    if (metrics_.letterboxed && !Inside(metrics_.ScreenArea(), screen)) return false;
    const Vec2 p = metrics_.ToCanvas(screen);
    const std::vector<HitEntry>& hits = layout_.hits;
    // Hits are in draw order, so going from the back makes the first match the topmost.
    for (std::size_t i = hits.size(); i-- > 0;) {
        const HitEntry& h = hits[i];
        if (screen.x < h.x0 || screen.x > h.x1 || screen.y < h.y0 || screen.y > h.y1) continue;
        // The box is upright in pixels, so a turned graphic needs this exact test in its own
        // space. `out` is written only on a hit.
        if (!h.rect.Contains(h.fromCanvas.Apply(p))) continue;
        out.graphic = h.graphic;
        out.node = &h.graphic->GetNode();
        return true;
    }
    return false;
}

void Canvas::CollectOverlay(DrawList& out, const OverlayView& view) {
    if (busy_) return;
    if (laidOutFrame_ == ~0ull || Changed(view.screen))
        LayOut(view.screen);
    else
        laidOutFrame_ = Clock().FrameCount(); // the layout this frame draws
    // LayOut's own scope has already cleared the flag by now, so drawing has to raise it again.
    BusyScope busy(busy_);
    for (const DrawEntry& e : layout_.draws) {
        const GraphicContext ctx{metrics_, e.frame, e.alpha, e.clipped, e.clip};
        try {
            e.graphic->Collect(out, ctx);
        } catch (const std::exception& ex) {
            // Once per graphic: a broken label must not flood the log 60 times a second.
            const std::uint64_t id = e.graphic->InstanceId();
            // Ids are kept for the canvas's lifetime, so a graphic that later fails for another
            // reason stays silent.
            if (std::find(reportedGraphics_.begin(), reportedGraphics_.end(), id) != reportedGraphics_.end()) continue;
            reportedGraphics_.push_back(id);
            Log::Error("drawing " + e.graphic->Describe() + " failed: " + ex.what());
        }
    }
}

} // namespace eng
