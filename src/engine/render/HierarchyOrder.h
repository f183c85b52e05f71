#pragma once
// Hierarchy order across scenes: loaded scenes in load order, then the scene of
// nodes kept across loads; within a scene, depth first, parents before their
// children, siblings in order. Draw order and camera order break ties with it.
namespace eng {

class Node;
class SceneManager;

// True when `a` comes before `b`. Allocation-free.
bool HierarchyBefore(const Node& a, const Node& b, const SceneManager& scenes) noexcept;

} // namespace eng
