/*
 * Copies a live node in two passes. CloneTree builds a detached tree of nodes and components,
 * recording each original with its copy in a CopyMap and each component pair in a pending list.
 * Instantiate then copies the registered fields with the finished map. A template copy comes ready
 * from the scene loader instead, and both ways end in Adopt.
 */
#include "engine/serial/Instantiate.h"

#include "engine/Engine.h"
#include "engine/Errors.h"
#include "engine/scene/NodeFactory.h"
#include "engine/scene/SceneManager.h"
#include "engine/serial/ComponentRegistry.h"
#include "engine/serial/SceneLoader.h"

namespace eng {
namespace {

struct PendingFields {
    const Component* from;
    Component* to;
    const ComponentType* type;
};

std::unique_ptr<Node> CloneTree(const Node& original, CopyMap& map, std::vector<PendingFields>& pending) {
    auto copy = NodeFactory::MakeDetached(original.Name());
    // A copy is blamed on the file its original came from.
    const Node* parent = original.Parent();
    if (!parent || &parent->SourceFile() != &original.SourceFile()) copy->SetSourceFile(original.SourceFile());
    copy->SetActive(original.ActiveSelf());
    copy->SetLocalPosition(original.LocalPosition());
    copy->SetLocalRotation(original.LocalRotation());
    copy->SetLocalScale(original.LocalScale());
    map.Add(original, *copy);
    for (auto& c : original.Components()) {
        const ComponentType* type = Components().TypeOf(*c);
        if (!type) throw EngineError("cannot copy " + c->Describe() + ": its type is not registered");
        Component& made = copy->AddComponent(type->create());
        made.SetEnabled(c->Enabled());
        map.Add(*c, made);
        // Raw pointers are enough here: handing a finished subtree to its parent moves the
        // unique_ptr, not the node, so the copied components keep their addresses.
        pending.push_back({c.get(), &made, type});
    }
    for (auto& child : original.Children()) NodeFactory::AddChildDetached(*copy, CloneTree(*child, map, pending));
    return copy;
}

Node& Adopt(std::unique_ptr<Node> node, Node* parent) {
    if (parent) return NodeFactory::AdoptChild(*parent, std::move(node));
    return NodeFactory::AdoptRoot(Engine::Current().Scenes().ActiveScene(), std::move(node));
}

} // namespace

Node& Instantiate(const Node& original, Node* parent) {
    CopyMap map;
    std::vector<PendingFields> pending;
    auto copy = CloneTree(original, map, pending);
    // Fields after the whole tree exists, so references can be remapped.
    for (auto& p : pending)
        for (auto& f : p.type->fields) f.copy(*p.from, *p.to, map);
    // Adopted last, so the node enters the scene with its fields filled. If anything above throws,
    // the unique_ptr destroys the detached copy and nothing has been attached.
    return Adopt(std::move(copy), parent);
}

// The path comes without ".json"; the loader appends it.
Node& InstantiateTemplate(const std::string& resourcePath, Node* parent) {
    return Adopt(Engine::Current().Loader().BuildTemplate(resourcePath), parent);
}

} // namespace eng
