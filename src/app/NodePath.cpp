/*
 * Turns a script's text path into a node, and a node into the screen point to click.
 * ResolveNodePath has FirstSegment find the starting node through the component registry or the
 * root names, then walks down one child per step. A path that leads nowhere ends in a
 * MissingNodeError saying which part failed, so callers get a node or an exception. ClickPointOf
 * works on any node, whichever way it was found.
 */
#include "app/NodePath.h"

#include <string>

#include "engine/Errors.h"
#include "engine/render/Graphics.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneManager.h"
#include "engine/serial/ComponentRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace eng {
namespace {

// Searches depth first, a node's own components before its children, so the topmost match on the
// earliest branch wins. A node being destroyed hides everything beneath it.
Component* FirstOfType(Node& node, const ComponentType& type) {
    if (node.IsDestroyPending()) return nullptr;
    for (const auto& c : node.Components())
        if (!c->IsDestroyPending() && type.isInstance(*c)) return c.get();
    for (const auto& child : node.Children())
        if (Component* c = FirstOfType(*child, type)) return c;
    return nullptr;
}

// `fn` returns true to stop the whole walk. Persistent roots come last, so a match in a loaded
// scene wins over one among the kept nodes.
template <class Fn>
void ForEachRoot(SceneManager& scenes, Fn&& fn) {
    for (const auto& scene : scenes.LoadedScenes())
        for (const auto& root : scene->Roots())
            if (fn(*root)) return;
    for (const auto& root : scenes.PersistentScene().Roots())
        if (fn(*root)) return;
}

[[noreturn]] void Fail(std::string_view path, const std::string& why) {
    throw MissingNodeError("no node \"" + std::string(path) + "\": " + why);
}

// A registered type name takes precedence over a root node of the same name. The root is tried
// only when the segment has no dot and no live component of that type was found.
Node& FirstSegment(std::string_view path, std::string_view segment, SceneManager& scenes, const ComponentRegistry& registry) {
    // Without a dot this is npos, and substr(0, npos) gives the whole segment as the type name.
    const auto dot = segment.find('.');
    const std::string typeName(segment.substr(0, dot));
    if (const ComponentType* type = registry.Find(typeName)) {
        Component* found = nullptr;
        ForEachRoot(scenes, [&](Node& root) { return (found = FirstOfType(root, *type)) != nullptr; });
        if (found && dot == std::string_view::npos) return found->GetNode();
        if (found) {
            const std::string fieldName(segment.substr(dot + 1));
            const FieldInfo* field = type->FindField(fieldName);
            if (!field) {
                std::string names;
                for (const auto& f : type->fields) names += (names.empty() ? "" : ", ") + f.name;
                Fail(path, typeName + " has no field \"" + fieldName + "\"" + (names.empty() ? "" : " (fields: " + names + ")"));
            }
            // A field can be registered without being a node reference; it then has no accessor to
            // call.
            if (!field->referencedNode) Fail(path, typeName + "." + fieldName + " is a " + field->kind + ", not a node reference");
            if (Node* n = field->referencedNode(*found)) return *n;
            Fail(path, typeName + "." + fieldName + " refers to nothing");
        }
        // A dot always means Type.Field, so a root node with a dot in its name cannot be reached
        // as a first segment.
        if (dot != std::string_view::npos) Fail(path, "no " + typeName + " in the loaded scenes");
    } else if (dot != std::string_view::npos) {
        Fail(path, "\"" + typeName + "\" is not a component type");
    }
    Node* root = nullptr;
    ForEachRoot(scenes, [&](Node& r) {
        if (r.Name() == segment && !r.IsDestroyPending()) root = &r;
        return root != nullptr;
    });
    if (root) return *root;
    Fail(path, "no component " + typeName + " and no root node \"" + typeName + "\" in the loaded scenes");
}

} // namespace

Node& ResolveNodePath(std::string_view path, SceneManager& scenes, const ComponentRegistry& registry) {
    if (path.empty()) Fail(path, "the path is empty");
    const auto slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    if (first.empty()) Fail(path, "the path starts with \"/\"");
    // Has to be caught here: the loop below ends as soon as `rest` is empty, so "Canvas/" would
    // otherwise pass as "Canvas".
    if (path.back() == '/') Fail(path, "the path ends with \"/\"");
    Node* at = &FirstSegment(path, first, scenes, registry);
    std::string walked(first);
    std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    while (!rest.empty()) {
        const auto next = rest.find('/');
        const std::string_view step = rest.substr(0, next);
        rest = next == std::string_view::npos ? std::string_view{} : rest.substr(next + 1);
        // Reached by a doubled slash: in "A//B" the rest is "/B", whose first step is empty.
        if (step.empty()) Fail(path, "empty step after \"" + walked + "\"");
        Node* child = at->Find(step);
        // A step that leads back to the node itself counts as a miss too, since each step must go
        // down.
        if (!child || child == at) {
            const std::string count = std::to_string(at->ChildCount());
            Fail(path, "\"" + walked + "\" has no child \"" + std::string(step) + "\" (it has " + count + " children)");
        }
        at = child;
        walked += "/" + std::string(step);
    }
    return *at;
}

Vec2 ClickPointOf(Node& node) {
    Canvas* canvas = node.GetComponentInParent<Canvas>();
    auto* rect = node.GetComponent<RectTransform>();
    if (!canvas || !rect) throw EngineError(node.Describe() + " is not an interface node (no rect under a canvas)");
    if (!node.ActiveInHierarchy()) throw EngineError(node.Describe() + " is inactive: there is nothing to click");
    // The layout must be brought up to date before the centre is read, or the point could come
    // from an older arrangement.
    canvas->UpdateLayout();
    const Vec2 p = rect->ScreenCenter();
    const ScreenSize screen = Gfx().Screen();
    // Written as a negated "is inside" so that a NaN coordinate is refused as well. The far edges
    // are outside: on a screen 1280 wide, x = 1279.5 passes and 1280 does not.
    if (!(p.x >= 0 && p.y >= 0 && p.x < static_cast<float>(screen.width) && p.y < static_cast<float>(screen.height)))
        throw EngineError(node.Describe() + " has its centre off the screen (" + std::to_string(p.x) + ", " +
                          std::to_string(p.y) + ")");
    return p;
}

} // namespace eng
