#pragma once
// Small node helpers the kitchen window uses everywhere: required children
// and components, atlas sprites, sounds and rect tweens.
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/tween/TweenHandle.h"

namespace eng {
class Label;
class Node;
class Object;
class RectTransform;
class Sprite;
}

namespace kitchen {

// The child at `path` below `node`; a missing one raises an error naming both.
eng::Node& Child(const eng::Node& node, std::string_view path);
// The component on that child; a missing one raises an error too.
template <class T>
T& ChildComponent(const eng::Node& node, std::string_view path);

void SetText(const eng::Node& node, std::string_view path, std::string text);
// A sprite of the atlas "SpriteAtlas"; an unknown name raises an error.
const eng::Sprite& AtlasSprite(const std::string& name);
void PlaySound(const std::string& name);
float TD(); // the window manager's standard fade duration

// Tweens of a rect's anchored position, with `target` as the stop-by-target identity.
eng::TweenHandle TweenAnchored(eng::RectTransform& rect, eng::Vec2 end, float duration, const eng::Object& target);
eng::TweenHandle TweenAnchoredX(eng::RectTransform& rect, float end, float duration);
eng::TweenHandle TweenAnchoredY(eng::RectTransform& rect, float end, float duration);
// Moves an interface node so that its pivot lies on a canvas point, through its anchored position.
void PlaceAt(eng::Node& node, eng::Vec3 world);
// The anchored position of `node` that would put its pivot on a canvas point.
eng::Vec2 AnchoredFor(const eng::Node& node, eng::Vec3 world);

} // namespace kitchen
