#pragma once
// ZHelper's standard fades of interface groups and graphics, tweens of a
// rect's anchored position, the standard duration, and pointer-event
// bindings. A fade first stops every running tween of the same group or
// graphic without completing it, so an interrupted fade leaves the alpha where
// it was. A fade of a group or graphic that no longer exists does nothing.
#include <functional>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/EventTrigger.h"

namespace eng {
class CanvasGroup;
class Graphic;
class RectTransform;
}

namespace ZHelper {
// The window manager's standard duration of fades and slides; 0.3 s without one.
float TweenDuration();

// Tweens of a rect's anchored position, both axes or one, with `target` as
// their stop-by-target identity.
eng::TweenHandle TweenAnchored(eng::RectTransform& rect, eng::Vec2 end, float duration, const eng::Object& target);
eng::TweenHandle TweenAnchoredX(eng::RectTransform& rect, float end, float duration, const eng::Object& target);
eng::TweenHandle TweenAnchoredY(eng::RectTransform& rect, float end, float duration, const eng::Object& target);

// Plain alpha tweens with the group or graphic as their target (the fades below, windows, the overlay).
eng::TweenHandle TweenGroupAlpha(eng::CanvasGroup& group, float alpha, float duration);
eng::TweenHandle TweenGraphicAlpha(eng::Graphic& graphic, float alpha, float duration);

eng::TweenHandle FadeOutCGroup(eng::CanvasGroup* cgroup);
eng::TweenHandle FadeInCGroup(eng::CanvasGroup* cgroup, bool isDirect);
eng::TweenHandle FadeOutUIGraphic(eng::Graphic* graphic);
eng::TweenHandle FadeInUIGraphic(eng::Graphic* graphic, bool isDirect);
// The same through handles: a group or graphic that was destroyed gives no fade.
template <class T>
eng::TweenHandle FadeOutCGroup(const eng::Ref<T>& cgroup) { return FadeOutCGroup(cgroup.TryGet()); }
template <class T>
eng::TweenHandle FadeInCGroup(const eng::Ref<T>& cgroup, bool isDirect) { return FadeInCGroup(cgroup.TryGet(), isDirect); }
template <class T>
eng::TweenHandle FadeOutUIGraphic(const eng::Ref<T>& graphic) { return FadeOutUIGraphic(graphic.TryGet()); }
template <class T>
eng::TweenHandle FadeInUIGraphic(const eng::Ref<T>& graphic, bool isDirect) { return FadeInUIGraphic(graphic.TryGet(), isDirect); }

// A binding of the pointer event `eventID` whose handler list holds exactly `action`.
eng::PointerBinding EventEntry(eng::PointerEventKind eventID, std::function<void(const eng::PointerEventData&)> action);
} // namespace ZHelper
