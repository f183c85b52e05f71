/*
 * Walks a canvas subtree once, parents before children, and fills the lists of draws, hits and
 * selectables. Run clears the lists and seeds a root State; Walk folds a node's components into
 * its own copy of that state, places the rect, appends the entries and passes the copy down, so
 * siblings never see each other's changes. ScreenBox and ScreenBounds convert through the metrics
 * pointer Run stores, so they need a Run first. The order of steps inside Walk matters, since
 * later ones read what earlier ones wrote.
 */
#include "engine/ui/CanvasLayout.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/RectRule.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace eng {
namespace {

// Rects that do not meet give a zero size, never a negative one: spans 0..10 and 20..30 yield x0 =
// 20, x1 = 10 and width 0.
RectI Intersect(const RectI& a, const RectI& b) noexcept {
    const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// What one node carries, sorted by kind and role.
struct Pieces {
    RectTransform* rect = nullptr;
    Graphic* graphic = nullptr;
    CanvasGroup* group = nullptr;
    GridLayout* grid = nullptr;
    ContentSizeFitter* fitter = nullptr;
    RectRule* rule = nullptr;
    Selectable* selectable = nullptr;
    bool pointerHandler = false; // pointer bindings (EventTrigger) make a control too
    bool mask = false;
    bool nestedCanvas = false;
};

// Disabled components count as absent. The first graphic and the first selectable win; for the
// other pointers the last one does. The role alone justifies each static_cast, so a component must
// report the role that matches its real class.
Pieces Gather(const Node& node, const Canvas& owner) noexcept {
    Pieces p;
    for (const auto& c : node.Components()) {
        if (!c->IsActiveAndEnabled()) continue;
        if (c->Kind() != ComponentKind::Interface) {
            // Canvas is final: comparing the type is exact and cheaper than a cast.
            const Component& component = *c;
            // The owner is left out, or the canvas would count as nested in itself and Walk would
            // stop at the root.
            if (c->Kind() == ComponentKind::Overlay && c.get() != &owner && typeid(component) == typeid(Canvas))
                p.nestedCanvas = true;
            continue;
        }
        auto* ui = static_cast<UiComponent*>(c.get());
        switch (ui->Role()) {
        case UiRole::Rect: p.rect = static_cast<RectTransform*>(ui); break;
        case UiRole::Graphic:
            if (!p.graphic) p.graphic = static_cast<Graphic*>(ui);
            break;
        case UiRole::Group: p.group = static_cast<CanvasGroup*>(ui); break;
        case UiRole::Mask: p.mask = true; break;
        case UiRole::Layout: p.grid = static_cast<GridLayout*>(ui); break;
        case UiRole::Fitter: p.fitter = static_cast<ContentSizeFitter*>(ui); break;
        case UiRole::Rule: p.rule = static_cast<RectRule*>(ui); break;
        case UiRole::Selectable:
            if (!p.selectable) p.selectable = static_cast<Selectable*>(ui);
            break;
        case UiRole::Pointer: p.pointerHandler = true; break;
        case UiRole::Canvas:
        case UiRole::Other: break;
        }
    }
    return p;
}

// The local rect widened about its centre until it spans `size` canvas units each way.
UiRect GrownToAtLeast(const UiFrame& f, float size) noexcept {
    UiRect r = f.rect;
    const float sx = std::abs(f.scale.x), sy = std::abs(f.scale.y);
    // A zero scale has no local size that could reach the target, and would divide by zero below.
    if (sx <= 0 || sy <= 0) return r;
    // The target is in canvas units and the rect in local ones. With size 44 and scale 0.5 the
    // width must be 88, so a span of 40..60 becomes 6..94.
    const float w = size / sx, h = size / sy;
    if (r.xMax - r.xMin < w) {
        const float c = (r.xMin + r.xMax) / 2;
        r.xMin = c - w / 2;
        r.xMax = c + w / 2;
    }
    if (r.yMax - r.yMin < h) {
        const float c = (r.yMin + r.yMax) / 2;
        r.yMin = c - h / 2;
        r.yMax = c + h / 2;
    }
    return r;
}

} // namespace

RectF CanvasLayout::ScreenBox(const UiFrame& f) const noexcept {
    const UiRect& r = f.rect;
    if (f.toCanvas.b == 0 && f.toCanvas.c == 0) {
        // Not turned (the usual case): two corners say it all.
        const Vec2 p = metrics_->ToScreen(f.toCanvas.Apply({r.xMin, r.yMax}));
        const Vec2 q = metrics_->ToScreen(f.toCanvas.Apply({r.xMax, r.yMin}));
        // A negative scale or a flipped axis can swap the two corners; min and fabs put them back
        // in order.
        return {std::min(p.x, q.x), std::min(p.y, q.y), std::fabs(q.x - p.x), std::fabs(q.y - p.y)};
    }
    const Vec2 corners[4] = {{r.xMin, r.yMin}, {r.xMin, r.yMax}, {r.xMax, r.yMax}, {r.xMax, r.yMin}};
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (const Vec2& c : corners) {
        const Vec2 s = metrics_->ToScreen(f.toCanvas.Apply(c));
        x0 = std::min(x0, s.x);
        y0 = std::min(y0, s.y);
        x1 = std::max(x1, s.x);
        y1 = std::max(y1, s.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

RectI CanvasLayout::ScreenBounds(const UiFrame& f) const noexcept {
    const RectF box = ScreenBox(f);
    // The clamp keeps huge rects within int range before the cast.
    const auto whole = [](float v) { return static_cast<int>(std::lround(std::clamp(v, -1e8f, 1e8f))); };
    const int x0 = whole(box.x), y0 = whole(box.y);
    // Rounds both edges and subtracts, rather than rounding the width, so boxes that share an edge
    // still meet. With x 0.4 and width 1.2 the edges round to 0 and 2, giving 2, where the width
    // alone would round to 1.
    return {x0, y0, std::max(0, whole(box.x + box.w) - x0), std::max(0, whole(box.y + box.h) - y0)};
}

void CanvasLayout::Run(Canvas& canvas, const CanvasMetrics& metrics, float minTarget) {
    minTarget_ = minTarget;
    canvas_ = &canvas;
    metrics_ = &metrics;
    draws.clear();
    hits.clear();
    selectables.clear();
    State root;
    root.frame.rect = metrics.Area();
    // Starting out clipped cuts the hit boxes at the bars, and each mask below can only narrow
    // this area further.
    if (metrics.letterboxed) {
        root.clipped = true;
        root.clip = metrics.ScreenArea();
    }
    Walk(canvas.GetNode(), root);
}

void CanvasLayout::Walk(Node& node, const State& parent) {
    // Leaving here drops the whole subtree, not just this node.
    if (!node.ActiveSelf()) return;
    const bool isRoot = &node == &canvas_->GetNode();
    const Pieces p = Gather(node, *canvas_);
    if (p.nestedCanvas) return; // it draws its own subtree

    State s = parent;
    if (p.group) {
        s.alpha *= p.group->Alpha();
        s.interactable = s.interactable && p.group->Interactable();
        s.blocks = s.blocks && p.group->BlocksPointer();
    }
    if (isRoot) {
        // The canvas is the screen: its own transform does not move it.
        s.frame = parent.frame;
        if (p.rect) {
            p.rect->frame_ = s.frame;
            p.rect->parentRect_ = s.frame.rect;
            if (p.rect->canvas_.TryGet() != canvas_) p.rect->canvas_ = Ref<Canvas>(canvas_);
        }
    } else {
        if (p.rect) {
            // The rule and the fitter go before Place, whose result is read from frame_.rect just
            // after.
            if (p.rule) p.rule->Apply(*p.rect, parent.frame.rect);
            if (p.fitter) {
                // A grid takes precedence over the graphic as the source of the size. The cast
                // gives null for a missing graphic or one that is no LayoutSource, and then
                // nothing is fitted.
                LayoutSource* source = p.grid ? static_cast<LayoutSource*>(p.grid) : dynamic_cast<LayoutSource*>(p.graphic);
                if (source) p.fitter->Fit(*p.rect, parent.frame.rect, *source, *metrics_);
            }
            p.rect->Place(parent.frame.rect);
            s.frame.rect = p.rect->frame_.rect;
        } else {
            s.frame.rect = parent.frame.rect; // a node without a rect fills its parent's
        }
        // Read after the steps above, so a move they make to the node counts in this same pass.
        const Vec3 lp = node.LocalPosition();
        const Vec3 ls = node.LocalScale();
        const float rot = node.LocalRotation();
        // The local map applies first, then the parent's: under a parent at x 100 with scale 2, a
        // child at x 10 lands at 100 + 2 * 10 = 120.
        s.frame.toCanvas = parent.frame.toCanvas * Affine2::TRS({lp.x, lp.y}, rot, {ls.x, ls.y});
        s.frame.rotation = parent.frame.rotation + rot;
        // Kept beside the matrix because GrownToAtLeast needs one factor per local axis.
        s.frame.scale = {parent.frame.scale.x * ls.x, parent.frame.scale.y * ls.y};
        if (p.rect) {
            p.rect->frame_ = s.frame;
            if (p.rect->canvas_.TryGet() != canvas_) p.rect->canvas_ = Ref<Canvas>(canvas_);
        }
    }
    if (p.mask) {
        // A turned mask clips to its upright bounding box. The clip is set before the entries
        // below are made, so it also cuts the node's own graphic.
        const RectI bounds = ScreenBounds(s.frame);
        s.clip = s.clipped ? Intersect(s.clip, bounds) : bounds;
        s.clipped = true;
    }
    // Must come before the children are walked, so that they are placed from this pass's
    // arrangement.
    if (p.grid) p.grid->Arrange(s.frame.rect);
    if (p.selectable) {
        // Synced even at alpha 0, and before IsInteractable is asked on the next line.
        p.selectable->SyncGroups(s.interactable);
        if (s.alpha > 0 && p.selectable->IsInteractable())
            selectables.push_back({p.selectable, metrics_->ToScreen(s.frame.toCanvas.Apply(s.frame.rect.Center())), ScreenBox(s.frame)});
    }
    if (p.graphic && s.alpha > 0) {
        draws.push_back({p.graphic, s.frame, s.alpha, s.clipped, s.clip});
        Affine2 inverse;
        // A map that cannot be inverted leaves the graphic in the draw list but out of the hit
        // list, as Raycast needs the inverse.
        if (p.graphic->RaycastTarget() && s.blocks && s.frame.toCanvas.Invert(inverse)) {
            // A control drawn small still takes a finger's tap: its hit rect grows about its centre.
            UiFrame hit = s.frame;
            // Only the copy grows, so the draw entry keeps its size. Plain graphics without a
            // control keep their drawn rect for hits too.
            if (minTarget_ > 0 && (p.selectable || p.pointerHandler)) hit.rect = GrownToAtLeast(hit, minTarget_);
            const RectF box = ScreenBox(hit);
            float x0 = box.x, y0 = box.y, x1 = box.x + box.w, y1 = box.y + box.h;
            if (s.clipped) {
                x0 = std::max(x0, static_cast<float>(s.clip.x));
                y0 = std::max(y0, static_cast<float>(s.clip.y));
                x1 = std::min(x1, static_cast<float>(s.clip.x + s.clip.w));
                y1 = std::min(y1, static_cast<float>(s.clip.y + s.clip.h));
            }
            // An edge pair that crossed means the masks hide the target entirely. Equal edges
            // stay, matching the inclusive box test in Raycast.
            if (x1 >= x0 && y1 >= y0) hits.push_back({p.graphic, inverse, hit.rect, x0, y0, x1, y1});
        }
    }
    // Children add their entries after the parent's, which puts them on top for both drawing and
    // picking.
    for (const auto& child : node.Children()) Walk(*child, s);
}

} // namespace eng
