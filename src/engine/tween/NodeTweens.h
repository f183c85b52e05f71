#pragma once
// Tweens of a node's transform, with the node as their target: stopping the
// node's tweens stops these, and the node's destruction ends them.
#include "engine/core/Math.h"
#include "engine/tween/TweenHandle.h"

namespace eng {

class Node;

TweenHandle TweenLocalPosition(Node& node, Vec3 end, float duration);
TweenHandle TweenPosition(Node& node, Vec3 worldEnd, float duration);
TweenHandle TweenLocalX(Node& node, float end, float duration);
TweenHandle TweenLocalY(Node& node, float end, float duration);
// Degrees about z, the short way round.
TweenHandle TweenLocalRotation(Node& node, float endDegrees, float duration);
TweenHandle TweenLocalScale(Node& node, Vec3 end, float duration);
// `jumps` hops of height `power` (local or world units along +y) on the way to the end.
TweenHandle TweenLocalJump(Node& node, Vec3 end, float power, int jumps, float duration);
TweenHandle TweenJump(Node& node, Vec3 worldEnd, float power, int jumps, float duration);

} // namespace eng
