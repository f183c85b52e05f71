/*
 * Shortens node lookups, sprites, sounds and tweens to single calls. The lookups build on each
 * other, `SetText` on `ChildComponent` and that on `Child`, so a wrong path raises an error at the
 * call. The tweens and sounds pass through to `ZHelper`. `PlaceAt` applies what `AnchoredFor`
 * computes, which turns a world point into an anchored position.
 */
#include "gameui/kitchen/KitchenNodes.h"

#include "gamecore/ZMgrRes.h"
#include "engine/Errors.h"
#include "engine/scene/Node.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "framework/ZHelperFades.h"
#include "framework/ZMgrAudio.h"
#include "framework/ui/ZMgrUI.h"

namespace kitchen {

eng::Node& Child(const eng::Node& node, std::string_view path) { return node.Require(path); }

template <class T>
T& ChildComponent(const eng::Node& node, std::string_view path) {
    return Child(node, path).RequireComponent<T>();
}
// The template's body is in this file, so other files can link only to the types instantiated
// here; a further component type needs its own line.
template eng::Label& ChildComponent<eng::Label>(const eng::Node&, std::string_view);
template eng::Image& ChildComponent<eng::Image>(const eng::Node&, std::string_view);
template eng::Button& ChildComponent<eng::Button>(const eng::Node&, std::string_view);
template eng::CanvasGroup& ChildComponent<eng::CanvasGroup>(const eng::Node&, std::string_view);
template eng::RectTransform& ChildComponent<eng::RectTransform>(const eng::Node&, std::string_view);

void SetText(const eng::Node& node, std::string_view path, std::string text) {
    ChildComponent<eng::Label>(node, path).SetText(std::move(text));
}

const eng::Sprite& AtlasSprite(const std::string& name) { return ZMgrRes::MainAtlas().Get(name); }

void PlaySound(const std::string& name) { ZHelper::PlaySound(name); }

float TD() { return ZHelper::TweenDuration(); }

eng::TweenHandle TweenAnchored(eng::RectTransform& rect, eng::Vec2 end, float duration, const eng::Object& target) {
    return ZHelper::TweenAnchored(rect, end, duration, target);
}

eng::TweenHandle TweenAnchoredX(eng::RectTransform& rect, float end, float duration) {
    // The target is the rect's node, not the rect itself, so stopping this tween by target takes
    // the node. The same holds for the y version.
    return ZHelper::TweenAnchoredX(rect, end, duration, rect.GetNode());
}

eng::TweenHandle TweenAnchoredY(eng::RectTransform& rect, float end, float duration) {
    return ZHelper::TweenAnchoredY(rect, end, duration, rect.GetNode());
}

eng::Vec2 AnchoredFor(const eng::Node& node, eng::Vec3 world) {
    auto& rect = node.RequireComponent<eng::RectTransform>();
    const eng::Node* parent = node.Parent();
    const eng::Vec3 local = parent ? parent->WorldToLocal(world) : world;
    auto* parentRect = parent ? parent->GetComponent<eng::RectTransform>() : nullptr;
    // Without a parent rect there are no anchors to resolve, so the local point is the answer.
    if (!parentRect) return {local.x, local.y};
    // Where the pivot sits with a zero anchored position, in the parent's rect space.
    const eng::UiRect p = parentRect->Rect();
    const eng::Vec2 size = p.Size();
    const eng::Vec2 aMin = rect.AnchorMin(), aMax = rect.AnchorMax(), pivot = rect.Pivot();
    // The stretch between the anchors, zero on an axis where they meet.
    const eng::Vec2 span{size.x * (aMax.x - aMin.x), size.y * (aMax.y - aMin.y)};
    // Take a parent 800 wide with xMin -400. Both x anchors at 0.5 give a base of -400 + 400 + 0 =
    // 0, so local x 120 stays 120; both at 0 give -400, and the same point becomes 520.
    const eng::Vec2 base{p.xMin + size.x * aMin.x + span.x * pivot.x, p.yMin + size.y * aMin.y + span.y * pivot.y};
    return eng::Vec2{local.x, local.y} - base;
}

// The position fits the parent's size at the time of the call; if the parent is resized later, the
// node may leave the point and must be placed again.
void PlaceAt(eng::Node& node, eng::Vec3 world) {
    node.RequireComponent<eng::RectTransform>().SetAnchoredPosition(AnchoredFor(node, world));
}

} // namespace kitchen
