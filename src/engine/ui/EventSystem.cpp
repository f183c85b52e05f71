/*
 * Takes the queued input once per Process call and turns it into pointer events, selection changes
 * and key navigation. Each pointer input other than a leave is ray-cast over the sorted canvases;
 * the node hit then feeds the hover chain and, by input type, Press, Move, Release or a scroll. A
 * pointer's PointerEventData carries its press, drag and hover state from one input to the next.
 * Navigation runs after the pointer input and picks among controls that a ray-cast can reach.
 * Nodes are remembered as Ref and read with TryGet, since they may be gone by the next input.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <optional>

#include "engine/Engine.h"
#include "engine/render/Graphics.h"
#include "engine/render/HierarchyOrder.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/EventDispatch.h"
#include "engine/ui/Selectable.h"

namespace eng {
namespace {

Selectable* SelectableOn(Node* node) noexcept {
    if (!node) return nullptr;
    for (const auto& c : node->Components())
        if (auto* s = dynamic_cast<Selectable*>(c.get()); s && s->IsActiveAndEnabled()) return s;
    return nullptr;
}

bool Contains(const std::vector<Ref<Node>>& list, const Node* node) noexcept {
    return std::any_of(list.begin(), list.end(), [node](const Ref<Node>& r) { return r.TryGet() == node; });
}

} // namespace

EventSystem::EventSystem() = default;
EventSystem::~EventSystem() = default;

void EventSystem::QueuePointer(const PointerInput& input) { queue_.push_back(input); }
void EventSystem::QueueNavigation(NavigationInput input) { navigation_.push_back(input); }

void EventSystem::QueueTap(Vec2 screen) {
    // Marked as touch, so the up also sends the exits and forgets the pointer.
    queue_.push_back({PointerInput::Type::Down, kScriptPointerId, true, screen, {}});
    queue_.push_back({PointerInput::Type::Up, kScriptPointerId, true, screen, {}});
}

void EventSystem::AddCanvas(Canvas& canvas) {
    // Kept as a bare pointer, so RemoveCanvas must run before the canvas is destroyed. A second
    // add is ignored, or one canvas would be cast twice.
    if (std::find(canvases_.begin(), canvases_.end(), &canvas) == canvases_.end()) canvases_.push_back(&canvas);
}

void EventSystem::RemoveCanvas(Canvas& canvas) noexcept { std::erase(canvases_, &canvas); }

float EventSystem::DragThreshold() const noexcept {
    // Zero or less means the default: 0.014 × 1080 = 15.12 pixels at a height of 1080.
    if (dragThreshold_ > 0) return dragThreshold_;
    return 0.014f * static_cast<float>(Gfx().Screen().height);
}

const PointerEventData* EventSystem::PointerData(int pointerId) const noexcept {
    for (const auto& p : pointers_)
        if (p.pointerId == pointerId) return &p;
    return nullptr;
}

PointerEventData* EventSystem::FindPointer(int pointerId) noexcept {
    for (auto& p : pointers_)
        if (p.pointerId == pointerId) return &p;
    return nullptr;
}

// The reference holds until a pointer is added or forgotten, as either can move the vector's
// elements. The touch flag is set on creation, and later calls leave it as it was.
PointerEventData& EventSystem::Pointer(int id, bool touch) {
    for (auto& p : pointers_)
        if (p.pointerId == id) return p;
    PointerEventData& d = pointers_.emplace_back();
    d.pointerId = id;
    d.touch = touch;
    return d;
}

void EventSystem::ForgetPointer(int id) noexcept {
    std::erase_if(pointers_, [id](const PointerEventData& p) { return p.pointerId == id; });
}

// Must run before CastOverCanvases or a read of the canvases' selectables: it puts the canvases in
// draw order, which the reverse walks rely on to meet the topmost first.
void EventSystem::PrepareCanvases() {
    const SceneManager& scenes = Engine::Current().Scenes();
    std::sort(canvases_.begin(), canvases_.end(),
              [&scenes](const Canvas* a, const Canvas* b) { return HierarchyBefore(a->GetNode(), b->GetNode(), scenes); });
    for (Canvas* c : canvases_) c->EnsurePickable();
}

bool EventSystem::Raycast(Vec2 screen, RaycastHit& out) {
    PrepareCanvases();
    return CastOverCanvases(screen, out);
}

bool EventSystem::CastOverCanvases(Vec2 screen, RaycastHit& out) const {
    // The canvas drawn last lies on top.
    for (auto it = canvases_.rbegin(); it != canvases_.rend(); ++it)
        if ((*it)->Raycast(screen, out)) return true;
    return false;
}

Node* EventSystem::Hit(Vec2 screen) {
    RaycastHit hit;
    return Raycast(screen, hit) ? hit.node : nullptr;
}

void EventSystem::Process() {
    keysPressed_.clear();
    keysPressed_.swap(keysQueued_);
    if (observer_.key)
        for (KeyInput key : keysPressed_) observer_.key(key);
    // A known mouse keeps the pass going without input, for the resting hover check below.
    if (queue_.empty() && navigation_.empty() && !FindPointer(kMousePointerId)) return;
    // Pointer input that a handler queues lands in the emptied queue and waits for the next call,
    // so the vector being walked does not change.
    processing_.swap(queue_);
    bool mouseMoved = false;
    for (const PointerInput& in : processing_) {
        if (observer_.pointer) observer_.pointer(in);
        Handle(in);
        mouseMoved = mouseMoved || in.pointerId == kMousePointerId;
    }
    processing_.clear();
    // Content moving under a resting mouse still enters and leaves.
    if (PointerEventData* d = FindPointer(kMousePointerId); d && !mouseMoved && !d->pressed) UpdateHover(*d, Hit(d->position));
    // By index, because a handler may queue more navigation and grow the vector; that input is
    // then handled in this same pass.
    for (std::size_t i = 0; i < navigation_.size(); ++i) {
        if (observer_.navigation) observer_.navigation(navigation_[i]);
        Navigate(navigation_[i]);
    }
    navigation_.clear();
}

void EventSystem::Handle(const PointerInput& in) {
    if (in.type == PointerInput::Type::Leave) {
        // Leaving the window leaves every node; a press stays until its up arrives.
        if (PointerEventData* d = FindPointer(in.pointerId)) {
            UpdateHover(*d, nullptr);
            if (!d->pressed) ForgetPointer(in.pointerId);
        }
        return;
    }
    PointerEventData& d = Pointer(in.pointerId, in.touch);
    d.delta = in.position - d.position;
    d.position = in.position;
    // Cast anew for each input, so a layout changed by the previous event counts.
    Node* hit = Hit(in.position);
    d.hitNode = Ref<Node>(hit);
    switch (in.type) {
    case PointerInput::Type::Move: Move(d, hit); break;
    case PointerInput::Type::Down:
        UpdateHover(d, hit);
        Press(d, hit);
        break;
    case PointerInput::Type::Up:
        Release(d, hit);
        if (d.touch) {
            // A finger lifted is gone: it leaves what it was over.
            UpdateHover(d, nullptr);
            ForgetPointer(in.pointerId);
        }
        break;
    case PointerInput::Type::Wheel:
        UpdateHover(d, hit);
        // Set only while the scroll is delivered, so later events do not carry a stale wheel step.
        d.scrollDelta = in.wheel;
        ExecuteHierarchy(hit, PointerEventKind::Scroll, d);
        d.scrollDelta = {};
        break;
    case PointerInput::Type::Leave: break;
    }
}

void EventSystem::Press(PointerEventData& d, Node* hit) {
    d.pressed = true;
    d.eligibleForClick = true;
    d.dragging = false;
    d.delta = {};
    d.pressPosition = d.position;
    d.rawPressNode = Ref<Node>(hit);
    // The selection changes before the down event, so a down handler already sees the new one.
    SelectFromPress(hit);
    Node* press = ExecuteHierarchy(hit, PointerEventKind::Down, d);
    // Nobody took the down, so the nearest click handler becomes the press node. A node that takes
    // down but not click keeps the press, and a click handler above it then gets no click.
    if (!press) press = FindHandler(hit, PointerEventKind::Click);
    d.pressNode = Ref<Node>(press);
    Node* drag = FindHandler(hit, PointerEventKind::Drag);
    d.dragNode = Ref<Node>(drag);
    if (drag) ExecuteOn(*drag, PointerEventKind::InitializePotentialDrag, d);
}

void EventSystem::Move(PointerEventData& d, Node* hit) {
    UpdateHover(d, hit);
    if (!d.pressed) return;
    Node* drag = d.dragNode.TryGet();
    if (!drag) return;
    // Measured from the press point, not summed over the moves. At a height of 720 the default is
    // 10.08 pixels, so a travel of (6, 8), length 10, can still end as a click.
    if (!d.dragging && (d.position - d.pressPosition).Length() >= DragThreshold()) {
        ExecuteOn(*drag, PointerEventKind::BeginDrag, d);
        d.dragging = true;
        // A drag is not a click: the control that took the press lets go.
        if (Node* press = d.pressNode.TryGet(); press && press != drag) {
            ExecuteOn(*press, PointerEventKind::Up, d);
            d.pressNode.Reset();
        }
        // Also covers a node that is both press and drag target: it keeps its up for the release
        // but gets no click.
        d.eligibleForClick = false;
    }
    if (d.dragging && d.delta != Vec2{}) ExecuteOn(*drag, PointerEventKind::Drag, d);
}

void EventSystem::Release(PointerEventData& d, Node* hit) {
    if (!d.pressed) return;
    Node* press = d.pressNode.TryGet();
    if (press) ExecuteOn(*press, PointerEventKind::Up, d);
    // The release must lead to the same click handler, not to the same hit node: pressing a
    // button's label and letting go on its icon still clicks. The search runs after the up event,
    // so a button made non-interactable by it gets no click.
    if (press && d.eligibleForClick && FindHandler(hit, PointerEventKind::Click) == press)
        ExecuteOn(*press, PointerEventKind::Click, d);
    if (Node* drag = d.dragNode.TryGet(); drag && d.dragging) ExecuteOn(*drag, PointerEventKind::EndDrag, d);
    d.pressed = d.eligibleForClick = d.dragging = false;
    d.pressNode.Reset();
    d.rawPressNode.Reset();
    d.dragNode.Reset();
}

void EventSystem::UpdateHover(PointerEventData& d, Node* hit) {
    // A null enter node may be one that was destroyed; while the hovered list is not empty, its
    // surviving ancestors may still need their exit.
    if (d.enterNode.TryGet() == hit && (hit || d.hovered.empty())) return;
    chain_.clear();
    // Exits and enters go only to the difference: from label, button, panel to icon, button,
    // panel, the label gets the exit and the icon the enter.
    for (Node* n = hit; n; n = n->Parent()) chain_.emplace_back(n);
    // Leave what is no longer under the pointer, deepest first; then enter the new, deepest first.
    for (const Ref<Node>& old : d.hovered)
        if (Node* n = old.TryGet(); n && !Contains(chain_, n)) ExecuteOn(*n, PointerEventKind::Exit, d);
    for (const Ref<Node>& now : chain_)
        if (Node* n = now.TryGet(); n && !Contains(d.hovered, n)) ExecuteOn(*n, PointerEventKind::Enter, d);
    d.hovered.swap(chain_);
    d.enterNode = Ref<Node>(hit);
}

void EventSystem::SelectFromPress(Node* hit) {
    for (Node* n = hit; n; n = n->Parent())
        if (Selectable* s = SelectableOn(n)) {
            // The nearest selectable ends the search even when it is not interactable: the
            // selection is then cleared, not passed to one above.
            SetSelected(s->IsInteractable() ? n : nullptr);
            return;
        }
    SetSelected(nullptr);
}

void EventSystem::SetSelected(Node* node, bool byNavigation) {
    Node* old = selected_.TryGet();
    // The same node may come back with another shown state, as when the keys take over what a
    // press selected, so both are compared.
    if (old == node && selectionShown_ == byNavigation) return;
    if (Selectable* s = SelectableOn(old)) s->SetSelectionShown(false);
    selected_ = Ref<Node>(node);
    selectionShown_ = byNavigation && node;
    if (Selectable* s = SelectableOn(node)) s->SetSelectionShown(selectionShown_);
}

void EventSystem::Navigate(NavigationInput in) {
    if (!sendNavigation_) return;
    if (in == NavigationInput::Cancel) {
        onCancel_.Invoke("the cancel key");
        return;
    }
    if (in == NavigationInput::Drop) {
        onDrop_.Invoke("the drop button");
        return;
    }
    PrepareCanvases();
    const std::vector<const SelectableEntry*> targets = NavigationTargets();
    Node* current = selected_.TryGet();
    const auto at = std::find_if(targets.begin(), targets.end(),
                                 [current](const SelectableEntry* e) { return &e->selectable->GetNode() == current; });
    const bool reachable = at != targets.end();
    if (in == NavigationInput::Submit) {
        // Enter presses what the keys chose, and only while a pointer could reach it too.
        if (reachable && selectionShown_) {
            PointerEventData d;
            d.pointerId = kMousePointerId;
            ExecuteOn(*current, PointerEventKind::Submit, d);
        }
        return;
    }
    if (targets.empty()) return;
    if (reachable && IsArrow(in) && (*at)->selectable->MoveWithKeys(in)) {
        SetSelected(current, true);
        return;
    }
    std::vector<Vec2> centres;
    centres.reserve(targets.size() + 1);
    for (const SelectableEntry* e : targets) centres.push_back(e->screenCenter);
    // A selection gone out of reach where it stands (a row turned disabled) goes
    // on from where it was; one that went away starts afresh.
    std::optional<std::size_t> from;
    if (reachable) {
        from = static_cast<std::size_t>(at - targets.begin());
    } else if (current && current == lastPlaced_.TryGet() && current->ActiveInHierarchy()) {
        centres.push_back(lastCentre_);
        // This index equals targets.size(), so it is a starting point only and must not reach
        // select.
        from = centres.size() - 1;
    }
    const std::vector<std::size_t> order = ReadingOrder(centres, 0.03f * static_cast<float>(Gfx().Screen().height));
    auto select = [&](std::size_t i) {
        lastCentre_ = centres[i];
        lastPlaced_ = Ref<Node>(&targets[i]->selectable->GetNode());
        SetSelected(&targets[i]->selectable->GetNode(), true);
    };
    auto selectFirst = [&] {
        // The control that asks for the first key, else the first (Shift+Tab: the last) in reading order.
        for (std::size_t i = 0; i < targets.size(); ++i)
            if (targets[i]->selectable->FirstSelected()) return select(i);
        const std::size_t pick = in == NavigationInput::Previous ? order.back() : order.front();
        // The extra point may sort first or last; its neighbour in the order is then a real
        // target, as targets is not empty here.
        select(pick < targets.size() ? pick : order[in == NavigationInput::Previous ? order.size() - 2 : 1]);
    };
    if (!from) return selectFirst();
    if (in == NavigationInput::Next || in == NavigationInput::Previous) {
        const std::size_t n = order.size();
        const std::size_t place = static_cast<std::size_t>(std::find(order.begin(), order.end(), *from) - order.begin());
        // Wraps round: with four places, Previous from place 0 gives (0 + 4 - 1) % 4 = 3. Adding n
        // first keeps the unsigned value from going below zero.
        return select(order[in == NavigationInput::Next ? (place + 1) % n : (place + n - 1) % n]);
    }
    if (const auto to = NearestToward(centres, *from, in)) return select(*to);
    if (!reachable) return selectFirst();
    select(*from); // at the edge: the selection stays, and shows
}

std::vector<const SelectableEntry*> EventSystem::NavigationTargets() {
    std::vector<const SelectableEntry*> out;
    // Stops at the first canvas from the top that yields a target, so the keys do not mix
    // canvases. The pointers lead into the canvases' own lists, so use them before the next
    // PrepareCanvases.
    for (auto it = canvases_.rbegin(); it != canvases_.rend() && out.empty(); ++it)
        for (const SelectableEntry& e : (*it)->Selectables())
            if (e.selectable->Navigable() && Reaches(e)) out.push_back(&e);
    return out;
}

bool EventSystem::Reaches(const SelectableEntry& entry) const {
    // Some part of it must take a pointer: the centre or a point halfway to a corner.
    // A modal panel's backdrop covers the window below, so its controls drop out.
    const Node& node = entry.selectable->GetNode();
    const RectF& b = entry.screenBox;
    const Vec2 points[] = {entry.screenCenter,
                           {b.x + b.w * 0.25f, b.y + b.h * 0.25f},
                           {b.x + b.w * 0.75f, b.y + b.h * 0.25f},
                           {b.x + b.w * 0.25f, b.y + b.h * 0.75f},
                           {b.x + b.w * 0.75f, b.y + b.h * 0.75f}};
    // The canvases are laid out already: casting again must not lay out and move the entries.
    for (const Vec2& p : points) {
        RaycastHit hit;
        if (!CastOverCanvases(p, hit)) continue;
        for (const Node* n = hit.node; n; n = n->Parent())
            if (n == &node) return true;
    }
    return false;
}

EventSystem& UiEvents() { return Engine::Current().UiEvents(); }

} // namespace eng
