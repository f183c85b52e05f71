/*
 * Links nodes built outside a scene to their owner and then activates them if the place they land
 * in is live, so that children attached beforehand come to life together with their root.
 */
#include "engine/scene/NodeFactory.h"

#include "engine/scene/Lifecycle.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace eng {

std::unique_ptr<Node> NodeFactory::MakeDetached(std::string name) { return Node::Make(std::move(name)); }

// Makes no lifecycle call and no change stamp, unlike Node::CreateChild; it is for assembling a
// subtree.
void NodeFactory::AddChildDetached(Node& parent, std::unique_ptr<Node> child) {
    child->parent_ = &parent;
    parent.children_.push_back(std::move(child));
}

Node& NodeFactory::AdoptChild(Node& parent, std::unique_ptr<Node> child, int index) {
    Node& ref = *child;
    child->parent_ = &parent;
    auto& list = parent.children_;
    const auto at = index < 0 || index > static_cast<int>(list.size()) ? list.end() : list.begin() + index;
    list.insert(at, std::move(child));
    if (ref.IsLive()) Life().Activate(ref);
    return ref;
}

Node& NodeFactory::AdoptRoot(Scene& scene, std::unique_ptr<Node> root, int index) {
    Node& ref = *root;
    scene.AdoptRoot(std::move(root), index);
    if (ref.IsLive()) Life().Activate(ref);
    return ref;
}

} // namespace eng
