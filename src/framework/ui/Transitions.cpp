/*
 * Moves interface properties to a stored target, at once or over time. Anchored position, group
 * alpha and tint start their animation inside the setter, whereas local position and scale only
 * record the target there and let Update close the gap frame by frame. The setters store the
 * target even for a direct change, because OnEnable replays it.
 */
#include "framework/ui/Transitions.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "framework/ZHelperFades.h"

void TransitionAnchoredPosition::SetAPos(eng::Vec2 apos, bool isDirect) {
    if (!rtrans) rtrans = GetNode().GetComponent<eng::RectTransform>();
    TargetAPos = apos;
    eng::RectTransform& rect = *rtrans;
    // An earlier tween on this rect would keep writing its own positions, so it is stopped even
    // for a direct move.
    eng::Tweens().KillByTarget(rect);
    if (isDirect) {
        rect.SetAnchoredPosition(apos);
        return;
    }
    // Speed fixes the pace, so the time follows from the distance: 16 units at Speed 8 take 2
    // seconds. A Speed of zero or less gives a duration of 0.
    const float distance = (apos - rect.AnchoredPosition()).Length();
    eng::Ref<eng::RectTransform> r(&rect);
    eng::Tweens()
        .To<eng::Vec2>([r] { return r->AnchoredPosition(); }, [r](eng::Vec2 p) { r->SetAnchoredPosition(p); }, apos,
                       Speed > 0 ? distance / Speed : 0.0f)
        .SetTarget(rect);
}

void TransitionCanvasGroupAlpha::SetAlpha(float alpha, bool isDirect) {
    if (!cgroup) cgroup = GetNode().GetComponent<eng::CanvasGroup>();
    TargetAlpha = alpha;
    eng::CanvasGroup& group = *cgroup;
    eng::Tweens().KillByTarget(group);
    // A panel fading out stops catching taps at once; one fading in catches them from the start.
    group.SetBlocksPointer(alpha != 0);
    if (isDirect) {
        group.SetAlpha(alpha);
        return;
    }
    // Only the remaining part of the fade takes time: from 0.5 to 1 with Duration 0.3 lasts 0.15
    // seconds.
    ZHelper::TweenGroupAlpha(group, alpha, Duration * std::fabs(alpha - group.Alpha()));
}

namespace {
// The fraction of the gap to close this frame. Speed 10 at 0.016 s gives 0.16; a 0.25 s frame
// would give 2.5 and is capped at 1, so it lands on the target instead of overshooting.
float Step(float speed) { return std::clamp(speed * eng::Clock().DeltaTime(), 0.0f, 1.0f); }
} // namespace

void TransitionPosition::SetLocalPos(eng::Vec3 targetPos, bool isDirect) {
    TargetPos = {targetPos.x, targetPos.y};
    if (isDirect) GetNode().SetLocalPosition(targetPos);
}

// Takes a share of what is left, so the motion slows as it nears the target: with a share of 0.16,
// 0 towards 100 goes to 16, then 29.44.
void TransitionPosition::Update() {
    const float t = Step(TransitionSpeed);
    const eng::Vec3 p = GetNode().LocalPosition();
    GetNode().SetLocalPosition({p.x + (TargetPos.x - p.x) * t, p.y + (TargetPos.y - p.y) * t, 0});
}

void TransitionScale::SetLocalScale(eng::Vec3 targetScale, bool isDirect) {
    TargetScale = {targetScale.x, targetScale.y};
    if (isDirect) GetNode().SetLocalScale(targetScale);
}

void TransitionScale::Update() {
    const float t = Step(TransitionSpeed);
    const eng::Vec3 s = GetNode().LocalScale();
    GetNode().SetLocalScale({s.x + (TargetScale.x - s.x) * t, s.y + (TargetScale.y - s.y) * t, 0});
}

void TransitionUIColor::SetColor(eng::Color4 tcolor, bool isDirect) {
    TargetColor = tcolor;
    std::vector<eng::Graphic*> found;
    if (IncludeChild) {
        GetNode().GetComponentsInChildren(found, false);
    } else if (auto* own = GetNode().GetComponent<eng::Graphic>()) {
        found.push_back(own);
    }
    // Rebuilt on each call, so children added or switched on since the last one are picked up.
    graphics.clear();
    for (auto* g : found)
        if (g->GetNode().ActiveInHierarchy()) graphics.emplace_back(g);
    // Controls that tint their own target graphic keep doing so: leave those graphics alone.
    std::vector<const eng::Graphic*> tintedByControls;
    // All controls are gathered before any fade starts, since a control's target graphic may come
    // earlier in the list than the control itself.
    for (auto& g : graphics) {
        for (auto& c : g->GetNode().Components())
            if (auto* s = dynamic_cast<eng::Selectable*>(c.get()); s && s->Transition() == eng::SelectionTransition::ColorTint)
                tintedByControls.push_back(s->TargetGraphic());
    }
    for (auto& ref : graphics) {
        eng::Graphic* g = ref.TryGet();
        if (!g || std::find(tintedByControls.begin(), tintedByControls.end(), g) != tintedByControls.end()) continue;
        g->CrossFadeColor(tcolor, isDirect ? 0.0f : Duration, true);
    }
}
