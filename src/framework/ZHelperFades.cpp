/*
 * Builds tweens from getter and setter pairs that hold an eng::Ref instead of a raw pointer, and
 * tags each with a target so it can be stopped by that object. The fades add node switching:
 * fading in activates the node before the tween starts, and fading out deactivates it once the
 * tween completes.
 */
#include "framework/ZHelperFades.h"

#include "engine/scene/Node.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/ZMgrUI.h"

namespace ZHelper {
namespace {

float TD() { return TweenDuration(); }

// Each step reads the current position again and replaces one axis, so an X and a Y tween can run
// on the same rect together. At (10, 20), an X step to 15 writes (15, 20).
template <class Get, class Set>
eng::TweenHandle AxisTween(eng::RectTransform& rect, float end, float duration, const eng::Object& target, Get get, Set set) {
    eng::Ref<eng::RectTransform> r(&rect);
    return eng::Tweens()
        .To<float>([r, get] { return get(r->AnchoredPosition()); },
                   [r, set](float v) { r->SetAnchoredPosition(set(r->AnchoredPosition(), v)); }, end, duration)
        .SetTarget(target);
}

} // namespace

float TweenDuration() { return ZMgrUI::Ins ? ZMgrUI::Ins->TweenDuration : 0.3f; }

// Each step writes both axes, so running this beside a single-axis tween of the same rect makes
// them overwrite each other.
eng::TweenHandle TweenAnchored(eng::RectTransform& rect, eng::Vec2 end, float duration, const eng::Object& target) {
    eng::Ref<eng::RectTransform> r(&rect);
    return eng::Tweens()
        .To<eng::Vec2>([r] { return r->AnchoredPosition(); }, [r](eng::Vec2 v) { r->SetAnchoredPosition(v); }, end,
                       duration)
        .SetTarget(target);
}

eng::TweenHandle TweenAnchoredX(eng::RectTransform& rect, float end, float duration, const eng::Object& target) {
    return AxisTween(rect, end, duration, target, [](eng::Vec2 p) { return p.x; },
                     [](eng::Vec2 p, float v) { return eng::Vec2{v, p.y}; });
}

eng::TweenHandle TweenAnchoredY(eng::RectTransform& rect, float end, float duration, const eng::Object& target) {
    return AxisTween(rect, end, duration, target, [](eng::Vec2 p) { return p.y; },
                     [](eng::Vec2 p, float v) { return eng::Vec2{p.x, v}; });
}

eng::TweenHandle TweenGroupAlpha(eng::CanvasGroup& group, float alpha, float duration) {
    eng::Ref<eng::CanvasGroup> g(&group);
    return eng::Tweens()
        .To<float>([g] { return g->Alpha(); }, [g](float a) { g->SetAlpha(a); }, alpha, duration)
        .SetTarget(group);
}

eng::TweenHandle TweenGraphicAlpha(eng::Graphic& graphic, float alpha, float duration) {
    eng::Ref<eng::Graphic> g(&graphic);
    return eng::Tweens()
        .ToAlpha([g] { return g->GetColor(); }, [g](eng::Color4 c) { g->SetColor(c); }, alpha, duration)
        .SetTarget(graphic);
}

eng::TweenHandle FadeOutCGroup(eng::CanvasGroup* cgroup) {
    if (!cgroup) return {};
    eng::Tweens().KillByTarget(*cgroup);
    eng::Ref<eng::Node> node(&cgroup->GetNode());
    // The node may be destroyed before the tween ends, hence the TryGet. Deactivation waits for
    // completion because the fade would otherwise not be seen.
    return TweenGroupAlpha(*cgroup, 0, TD()).OnComplete([node] {
        if (eng::Node* n = node.TryGet()) n->SetActive(false);
    });
}

eng::TweenHandle FadeInCGroup(eng::CanvasGroup* cgroup, bool isDirect) {
    if (!cgroup) return {};
    eng::Tweens().KillByTarget(*cgroup);
    eng::Node& node = cgroup->GetNode();
    // Must run before SetActive(true), which would hide whether the group was off. A hidden group
    // starts from 0, while one interrupted at 0.4 continues from 0.4.
    if (!node.ActiveSelf()) cgroup->SetAlpha(0);
    node.SetActive(true);
    // A direct fade still goes through a tween, with zero duration, so callers get a handle either
    // way.
    return TweenGroupAlpha(*cgroup, 1, isDirect ? 0.0f : TD());
}

eng::TweenHandle FadeOutUIGraphic(eng::Graphic* graphic) {
    if (!graphic) return {};
    eng::Tweens().KillByTarget(*graphic);
    eng::Ref<eng::Node> node(&graphic->GetNode());
    return TweenGraphicAlpha(*graphic, 0, TD()).OnComplete([node] {
        if (eng::Node* n = node.TryGet()) n->SetActive(false);
    });
}

eng::TweenHandle FadeInUIGraphic(eng::Graphic* graphic, bool isDirect) {
    if (!graphic) return {};
    eng::Tweens().KillByTarget(*graphic);
    eng::Node& node = graphic->GetNode();
    if (!node.ActiveSelf()) {
        // Only alpha changes, so the graphic keeps its tint.
        eng::Color4 c = graphic->GetColor();
        c.a = 0;
        graphic->SetColor(c);
    }
    node.SetActive(true);
    // The end value is 1 whatever the alpha was before, so a graphic set up at 0.5 ends fully
    // opaque.
    return TweenGraphicAlpha(*graphic, 1, isDirect ? 0.0f : TD());
}

eng::PointerBinding EventEntry(eng::PointerEventKind eventID, std::function<void(const eng::PointerEventData&)> action) {
    return eng::MakeBinding(eventID, std::move(action));
}

} // namespace ZHelper
