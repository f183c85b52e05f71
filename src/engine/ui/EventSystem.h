#pragma once
// The interface's event system: turns pointer input into pointer events,
// keeps the current selection and runs keyboard navigation. Input is queued
// by the platform (SdlInput) or by scripts (taps) and delivered in the
// engine's input phase, in order. For each pointer it ray-casts the topmost
// pointer target over all canvases (the canvas drawn last first) and sends
// enter/exit, down, up, click, drags and wheel to the nearest handler up the
// tree (docs/interface.md has the exact order).
#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Listeners.h"
#include "engine/ui/Navigation.h"
#include "engine/ui/PointerEvents.h"

namespace eng {

struct PointerInput {
    enum class Type { Move, Down, Up, Wheel, Leave };
    Type type = Type::Move;
    int pointerId = kMousePointerId;
    bool touch = false;
    Vec2 position; // output pixels
    Vec2 wheel;    // notches, for Wheel
};

// Keys handed to the game as they are, beside navigation (which also sees Enter and Space).
enum class KeyInput { Enter, Space, Escape, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9, N };

class EventSystem {
public:
    EventSystem();
    ~EventSystem();
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    // Queued for the next input phase.
    void QueuePointer(const PointerInput& input);
    void QueueNavigation(NavigationInput input);
    void QueueKey(KeyInput key) { keysQueued_.push_back(key); }
    // A whole tap of the script pointer at a screen point: enter, down, up,
    // click, exit, delivered in the next input phase like a finger's.
    void QueueTap(Vec2 screen);

    // Sees every input as it is processed, in order (recording, diagnostics).
    struct InputObserver {
        std::function<void(const PointerInput&)> pointer;
        std::function<void(NavigationInput)> navigation;
        std::function<void(KeyInput)> key;
    };
    void SetInputObserver(InputObserver observer) { observer_ = std::move(observer); }

    // Delivers what is queued (the engine's input phase calls it).
    void Process();

    // The keys delivered by the latest input phase, in order; components read them in their update.
    const std::vector<KeyInput>& KeysPressed() const noexcept { return keysPressed_; }

    // The topmost pointer target under a screen point, over all canvases.
    bool Raycast(Vec2 screen, RaycastHit& out);

    // --- selection and keyboard navigation
    Node* Selected() const noexcept { return selected_.TryGet(); }
    // `byNavigation`: chosen with the keys, so the control shows it.
    void SetSelected(Node* node, bool byNavigation = false);
    void ClearSelection() { SetSelected(nullptr); }
    // The keys chose the selection (a press only selects quietly); only then does Enter press it.
    bool SelectionShown() const noexcept { return selectionShown_ && selected_.TryGet(); }
    bool SendNavigationEvents() const noexcept { return sendNavigation_; }
    void SetSendNavigationEvents(bool on) noexcept { sendNavigation_ = on; }
    // Heard on each Cancel key while navigation events are on.
    Listeners<>& OnCancel() noexcept { return onCancel_; }
    // Heard on each Drop (the secondary pointer button) while navigation events are on.
    Listeners<>& OnDrop() noexcept { return onDrop_; }

    // The current data of a pointer, or null; never creates one.
    const PointerEventData* PointerData(int pointerId) const noexcept;
    // Output pixels a press must travel before it becomes a drag; by default
    // 1.4 % of the output height (10 px at 720 p).
    float DragThreshold() const noexcept;
    void SetDragThreshold(float pixels) noexcept { dragThreshold_ = pixels; }

    // Canvases register themselves while enabled.
    void AddCanvas(Canvas& canvas);
    void RemoveCanvas(Canvas& canvas) noexcept;

private:
    PointerEventData& Pointer(int id, bool touch);
    PointerEventData* FindPointer(int id) noexcept;
    void ForgetPointer(int id) noexcept;
    void PrepareCanvases();
    Node* Hit(Vec2 screen);
    void Handle(const PointerInput& in);
    void Press(PointerEventData& d, Node* hit);
    void Release(PointerEventData& d, Node* hit);
    void Move(PointerEventData& d, Node* hit);
    void UpdateHover(PointerEventData& d, Node* hit);
    void Navigate(NavigationInput in);
    // The controls the keys may reach now: those of the topmost canvas that has
    // any, showing, and not covered by something a pointer would hit first.
    std::vector<const SelectableEntry*> NavigationTargets();
    bool Reaches(const SelectableEntry& entry) const;
    bool CastOverCanvases(Vec2 screen, RaycastHit& out) const;
    void SelectFromPress(Node* hit);

    std::vector<PointerInput> queue_, processing_;
    std::vector<NavigationInput> navigation_;
    std::vector<KeyInput> keysQueued_, keysPressed_;
    std::vector<PointerEventData> pointers_;
    std::vector<Canvas*> canvases_; // in draw order after PrepareCanvases
    std::vector<Ref<Node>> chain_;  // scratch for hover changes
    Ref<Node> selected_;
    bool selectionShown_ = false;
    // Where the keys last placed the selection, so they go on from there when it drops out.
    Ref<Node> lastPlaced_;
    Vec2 lastCentre_;
    InputObserver observer_;
    bool sendNavigation_ = true;
    Listeners<> onCancel_, onDrop_;
    float dragThreshold_ = 0; // 0: the default
};

// The event system of the running engine.
EventSystem& UiEvents();

} // namespace eng
