#pragma once
// Script paths to nodes (docs/scripting.md). The first segment is
//   - a registered component type (a window or manager class): the node of
//     its first component in hierarchy order that is not being destroyed,
//   - `Type.Field`: the node that reference field of that component holds,
//   - or the name of a root node of a loaded scene (kept nodes included);
// then "/Name" steps to a child by name and "/#N" to the N-th child.
//   ZUIWinCook.CGroupListItem/#3    Canvas/WinTitle/BtnStart
#include <string_view>

#include "engine/core/Math.h"

namespace eng {

class ComponentRegistry;
class Node;
class SceneManager;

// Throws MissingNodeError naming the path and the segment that failed.
Node& ResolveNodePath(std::string_view path, SceneManager& scenes, const ComponentRegistry& registry);

// The screen point a scripted click on `node` aims at: the centre of its
// rect, laid out now. Throws EngineError when the node is not an interface
// node under a canvas, is inactive, or its centre lies off the screen.
Vec2 ClickPointOf(Node& node);

} // namespace eng
