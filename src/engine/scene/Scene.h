#pragma once
// A loaded scene: a name and its root nodes, which it owns.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Node.h"

namespace eng {

class Scene {
public:
    explicit Scene(std::string name) : name_(std::move(name)) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const noexcept { return name_; }
    // True while the scene is part of the running game (its nodes get life-cycle calls).
    bool IsLive() const noexcept { return live_; }

    const std::vector<std::unique_ptr<Node>>& Roots() const noexcept { return roots_; }
    Node& CreateRoot(std::string name);
    Node* FindRoot(std::string_view name) const noexcept;
    // First segment names a root, the rest is a path below it (see Node::Find).
    Node* Find(std::string_view path) const noexcept;

private:
    friend class Node;
    friend class SceneManager;
    friend class NodeFactory;
    void AdoptRoot(std::unique_ptr<Node> node, int index = -1);

    std::string name_;
    std::vector<std::unique_ptr<Node>> roots_;
    bool live_ = false;
};

} // namespace eng
