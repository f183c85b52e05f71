#pragma once
// Builds nodes outside any scene and hands them to their owner afterwards, so
// that a whole subtree comes to life at once (scene loads, copies, templates).
#include <memory>
#include <string>

namespace eng {

class Node;
class Scene;

class NodeFactory {
public:
    static std::unique_ptr<Node> MakeDetached(std::string name);
    // Takes ownership under `parent` (index -1 appends) and brings the subtree to life if it is live.
    static Node& AdoptChild(Node& parent, std::unique_ptr<Node> child, int index = -1);
    static Node& AdoptRoot(Scene& scene, std::unique_ptr<Node> root, int index = -1);
    static void AddChildDetached(Node& parent, std::unique_ptr<Node> child);
};

} // namespace eng
