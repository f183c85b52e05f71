/*
 * Compares two nodes by climbing parent links instead of numbering the trees. Scene rank decides
 * first; within one scene both nodes are brought to equal depth and climbed together until they
 * are siblings.
 */
#include "engine/render/HierarchyOrder.h"

#include "engine/scene/Node.h"
#include "engine/scene/SceneManager.h"

namespace eng {
namespace {

// With two loaded scenes the ranks are 0 and 1, then 2 for the kept nodes and 3 for detached ones.
std::size_t SceneRank(const Node& node, const SceneManager& scenes) noexcept {
    const Scene* scene = node.GetScene();
    const auto& loaded = scenes.LoadedScenes();
    for (std::size_t i = 0; i < loaded.size(); ++i)
        if (loaded[i].get() == scene) return i;
    return scene ? loaded.size() : loaded.size() + 1; // kept-nodes scene, then detached nodes
}

int DepthOf(const Node* n) noexcept {
    int depth = 0;
    for (; n->Parent(); n = n->Parent()) ++depth;
    return depth;
}

} // namespace

bool HierarchyBefore(const Node& a, const Node& b, const SceneManager& scenes) noexcept {
    if (&a == &b) return false;
    const std::size_t ra = SceneRank(a, scenes), rb = SceneRank(b, scenes);
    if (ra != rb) return ra < rb;
    const Node* x = &a;
    const Node* y = &b;
    int dx = DepthOf(x), dy = DepthOf(y);
    // Noted before the climb, which makes the depths equal and loses which node was lower.
    const bool aDeeper = dx > dy;
    while (dx > dy) { x = x->Parent(); --dx; }
    while (dy > dx) { y = y->Parent(); --dy; }
    if (x == y) return !aDeeper; // one is an ancestor of the other: the ancestor comes first
    // At equal depth both reach a null parent together, so the loop stops at two roots at the
    // latest.
    while (x->Parent() != y->Parent()) {
        x = x->Parent();
        y = y->Parent();
    }
    return x->SiblingIndex() < y->SiblingIndex();
}

} // namespace eng
