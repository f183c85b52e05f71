/*
 * Owns the root nodes and resolves paths from them: the first segment picks a root by name and
 * Node::Find walks the rest.
 */
#include "engine/scene/Scene.h"

#include "engine/scene/Lifecycle.h"

namespace eng {

Scene::~Scene() = default;

Node& Scene::CreateRoot(std::string name) {
    auto node = Node::Make(std::move(name));
    Node& ref = *node;
    AdoptRoot(std::move(node));
    if (ref.IsLive()) Life().Activate(ref);
    return ref;
}

// Makes no lifecycle call; activation is left to the caller. A negative index, or one past the
// end, appends.
void Scene::AdoptRoot(std::unique_ptr<Node> node, int index) {
    node->scene_ = this;
    node->parent_ = nullptr;
    const auto at = index < 0 || index > static_cast<int>(roots_.size()) ? roots_.end() : roots_.begin() + index;
    roots_.insert(at, std::move(node));
}

Node* Scene::FindRoot(std::string_view name) const noexcept {
    for (auto& r : roots_)
        if (r->Name() == name) return r.get();
    return nullptr;
}

Node* Scene::Find(std::string_view path) const noexcept {
    const auto slash = path.find('/');
    // Without a slash, the substring is the whole path.
    Node* root = FindRoot(path.substr(0, slash));
    if (!root || slash == std::string_view::npos) return root;
    return root->Find(path.substr(slash + 1));
}

} // namespace eng
