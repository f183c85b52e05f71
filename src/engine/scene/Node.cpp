/*
 * Implements the scene tree: path lookup, ownership moves, activation, and transforms composed
 * along the parent chain. The owning pointer to a node sits in its parent's child list or, for a
 * root, in the scene's root list; parent_ and scene_ are plain back pointers that have to change
 * together with it. Only roots carry scene_, so finding out whether a node is live means climbing
 * to the top. SetParent and SetActive compare liveness before and after their edit and call the
 * lifecycle only when it flips.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <cxxabi.h>
#include <memory>

#include "engine/Errors.h"
#include "engine/scene/Component.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/Scene.h"

namespace eng {

Node::Node(std::string name) : name_(std::move(name)) {}
Node::~Node() {
    // Components before children, mirroring creation; both are already torn down.
    components_.clear();
    children_.clear();
}

std::unique_ptr<Node> Node::Make(std::string name) { return std::unique_ptr<Node>(new Node(std::move(name))); }

std::string Node::Describe() const {
    const std::string& file = SourceFile();
    return "node '" + Path() + "'" + (file.empty() ? "" : " in " + file);
}

const std::string& Node::SourceFile() const noexcept {
    // Static, so the returned reference stays valid after the call when no node up the chain has a
    // file.
    static const std::string none;
    for (const Node* n = this; n; n = n->parent_)
        if (!n->sourceFile_.empty()) return n->sourceFile_;
    return none;
}

std::string Node::Path() const {
    std::string path = name_;
    for (const Node* n = parent_; n; n = n->parent_) path = n->name_ + "/" + path;
    return path;
}

Scene* Node::GetScene() const noexcept {
    const Node* n = this;
    while (n->parent_) n = n->parent_;
    return n->scene_;
}

Node& Node::Root() noexcept {
    Node* n = this;
    while (n->parent_) n = n->parent_;
    return *n;
}

Node& Node::Child(std::size_t index) const {
    if (index >= children_.size())
        throw MissingNodeError(Describe() + " has no child #" + std::to_string(index) + " (it has " +
                               std::to_string(children_.size()) + ")");
    return *children_[index];
}

int Node::SiblingIndex() const noexcept {
    // A node with neither parent nor scene has no owning list; the search through its own children
    // finds no match and the result is 0.
    const auto& list = parent_ ? parent_->children_ : (scene_ ? scene_->roots_ : children_);
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return static_cast<int>(i);
    return 0;
}

void Node::SetSiblingIndex(int index) {
    auto& list = parent_ ? parent_->children_ : scene_->roots_;
    const int from = SiblingIndex();
    // The index is the final position, counted after the node has been taken out. With 4 siblings
    // an index of 9 becomes 3, which is the end of the 3 that remain.
    index = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    auto self = std::move(list[from]);
    list.erase(list.begin() + from);
    list.insert(list.begin() + index, std::move(self));
    NoteChange();
}

// A node counts as its own descendant, which SetParent relies on to refuse a node as its own
// parent.
bool Node::IsDescendantOf(const Node& ancestor) const noexcept {
    for (const Node* n = this; n; n = n->parent_)
        if (n == &ancestor) return true;
    return false;
}

Node* Node::FindChild(std::string_view name) const noexcept {
    for (auto& c : children_)
        if (c->name_ == name) return c.get();
    return nullptr;
}

// Consumes one segment per turn, so "Panel/#1" goes to the child named Panel and then to its
// second child. Empty segments are skipped: "a//b" equals "a/b", and an empty path gives this
// node.
Node* Node::Find(std::string_view path) const noexcept {
    const Node* at = this;
    while (at && !path.empty()) {
        const auto slash = path.find('/');
        const std::string_view segment = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (segment.empty() || segment == ".") continue;
        if (segment.front() == '#') {
            std::size_t index = 0;
            auto [end, ec] = std::from_chars(segment.data() + 1, segment.data() + segment.size(), index);
            // Everything after the '#' must be a number within range. "#", "#2x" and an index past
            // the end give null and are not tried as names.
            if (ec != std::errc{} || end != segment.data() + segment.size() || index >= at->children_.size())
                return nullptr;
            at = at->children_[index].get();
        } else {
            at = at->FindChild(segment);
        }
    }
    return const_cast<Node*>(at);
}

Node& Node::Require(std::string_view path) const {
    if (Node* n = Find(path)) return *n;
    throw MissingNodeError(Describe() + " has no child \"" + std::string(path) + "\"");
}

Node& Node::CreateChild(std::string name) {
    auto child = Make(std::move(name));
    Node& ref = *child;
    child->parent_ = this;
    children_.push_back(std::move(child));
    NoteChange();
    // Activation comes last because liveness is read through the parent link set above.
    if (ref.IsLive()) Life().Activate(ref);
    return ref;
}

bool Node::IsLive() const noexcept {
    const Scene* s = GetScene();
    return s && s->IsLive() && ActiveInHierarchy();
}

// Hands ownership to the caller, who has to store the result: the node is destroyed if it is
// dropped.
std::unique_ptr<Node> Node::DetachFromOwner() {
    // Stamped while the link still exists, so that the old ancestors register the loss.
    if (parent_) parent_->NoteChange();
    auto& list = parent_ ? parent_->children_ : scene_->roots_;
    auto it = std::find_if(list.begin(), list.end(), [this](auto& p) { return p.get() == this; });
    auto self = std::move(*it);
    list.erase(it);
    parent_ = nullptr;
    scene_ = nullptr;
    return self;
}

void Node::SetParent(Node* parent, bool keepWorld, int index) {
    // A null parent is let through even for a root, which is then taken out and inserted again at
    // the requested index.
    if (parent == parent_ && parent) return;
    if (parent && parent->IsDescendantOf(*this))
        throw EngineError("cannot move " + Describe() + " under its own descendant " + parent->Describe());
    // World values, liveness and scene all derive from the old parent chain, so they are read
    // before the detach cuts it.
    const Vec3 worldPos = Position();
    const float worldRot = Rotation();
    const bool wasLive = IsLive();
    Scene* scene = GetScene();
    auto self = DetachFromOwner();
    if (parent) {
        self->parent_ = parent;
        auto& list = parent->children_;
        const auto at = index < 0 || index > static_cast<int>(list.size()) ? list.end() : list.begin() + index;
        list.insert(at, std::move(self));
    } else {
        scene->AdoptRoot(std::move(self), index);
    }
    NoteChange();
    // Only position and rotation are restored. The local scale stays as it was, so the world size
    // can change under a scaled parent.
    if (keepWorld) {
        SetPosition(worldPos);
        SetRotation(worldRot);
    }
    // A move between two live places, or two places that are not live, makes no lifecycle call.
    const bool nowLive = IsLive();
    if (wasLive && !nowLive) Life().Deactivate(*this);
    if (!wasLive && nowLive) Life().Activate(*this);
}

bool Node::ActiveInHierarchy() const noexcept {
    for (const Node* n = this; n; n = n->parent_)
        if (!n->activeSelf_) return false;
    return true;
}

void Node::SetActive(bool active) {
    if (active == activeSelf_) return;
    const bool wasLive = IsLive();
    activeSelf_ = active;
    NoteChange();
    const bool nowLive = IsLive();
    if (!wasLive && nowLive) Life().Activate(*this);
    if (wasLive && !nowLive) {
        // OnDisable sees the node as still active in the hierarchy, as it was.
        activeSelf_ = true;
        Life().Deactivate(*this);
        activeSelf_ = false;
    }
}

Vec3 Node::Position() const noexcept { return parent_ ? parent_->LocalToWorld(localPosition_) : localPosition_; }

void Node::SetPosition(Vec3 world) noexcept { SetLocalPosition(parent_ ? parent_->WorldToLocal(world) : world); }

// Degrees are summed without wrapping: a parent at 270 and a local 180 give 450.
float Node::Rotation() const noexcept { return parent_ ? parent_->Rotation() + localRotation_ : localRotation_; }

void Node::SetRotation(float worldDegrees) noexcept {
    SetLocalRotation(parent_ ? worldDegrees - parent_->Rotation() : worldDegrees);
}

// Multiplies the scales axis by axis and ignores rotation: a parent of (2, 2, 1) over a local (3,
// 1, 1) gives (6, 2, 1).
Vec3 Node::LossyScale() const noexcept {
    Vec3 s = localScale_;
    for (const Node* n = parent_; n; n = n->parent_) s = {s.x * n->localScale_.x, s.y * n->localScale_.y, s.z * n->localScale_.z};
    return s;
}

// Scales, rotates, then translates, and passes the result up to the parent. With position (10, 0,
// 0), scale 2 and no rotation, local (2, 0, 0) becomes (14, 0, 0) in the parent's space.
Vec3 Node::LocalToWorld(Vec3 local) const noexcept {
    const Vec3 scaled{local.x * localScale_.x, local.y * localScale_.y, local.z * localScale_.z};
    const Vec3 mine = RotateZ(scaled, localRotation_) + localPosition_;
    return parent_ ? parent_->LocalToWorld(mine) : mine;
}

// Undoes LocalToWorld in the opposite order, outermost ancestor first. In the same example 14 - 10
// leaves 4, and 4 / 2 gives back 2.
Vec3 Node::WorldToLocal(Vec3 world) const noexcept {
    const Vec3 inParent = parent_ ? parent_->WorldToLocal(world) : world;
    const Vec3 r = RotateZ(inParent - localPosition_, -localRotation_);
    // A zero scale has no inverse; the axis keeps its value rather than becoming infinite.
    auto div = [](float v, float s) { return s == 0 ? v : v / s; };
    return {div(r.x, localScale_.x), div(r.y, localScale_.y), div(r.z, localScale_.z)};
}

Component& Node::Attach(std::unique_ptr<Component> component) {
    Component& ref = *component;
    component->node_ = this;
    components_.push_back(std::move(component));
    NoteChange();
    // The component already knows its node and is in the list here, so code run by Enable can
    // reach both.
    if (IsLive()) Life().Enable(ref);
    return ref;
}

void Node::ThrowMissingComponent(const char* typeName) const {
    // typeid names are mangled; the message should read "eng::Label".
    int status = -1;
    // __cxa_demangle returns memory from malloc, hence free as the deleter. When it fails, the raw
    // name goes into the message.
    std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(typeName, nullptr, nullptr, &status), std::free);
    throw MissingComponentError(Describe() + " has no component " + (status == 0 ? readable.get() : typeName));
}

void Node::Destroy() {
    // Repeated calls queue the node only once.
    if (destroyPending_) return;
    destroyPending_ = true;
    Life().QueueDestroy(*this);
}

} // namespace eng
