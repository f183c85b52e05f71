#pragma once
// Pointer events and the interface of components that receive them. A pointer
// is the mouse (id -1), one touch finger (its finger id), or the script's taps.
// Positions are output pixels, x right and y down, like camera screen points.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/serial/EnumField.h"

namespace eng {

class Node;

enum class PointerEventKind : std::uint8_t {
    Enter,
    Exit,
    Down,
    Up,
    Click, // up over the node that took the down, without a drag in between
    BeginDrag,
    Drag,
    EndDrag,
    Scroll,
    InitializePotentialDrag, // a press that may become a drag (scroll views stop their glide)
    Submit,                  // keyboard navigation's confirm on the selected control
};

constexpr unsigned EventBit(PointerEventKind k) noexcept { return 1u << static_cast<unsigned>(k); }

const char* PointerEventName(PointerEventKind k) noexcept;

template <>
struct EnumNames<PointerEventKind> {
    static constexpr const char* kKind = "pointer event";
    static constexpr std::array<std::pair<std::string_view, PointerEventKind>, 10> kValues{{
        {"Enter", PointerEventKind::Enter},
        {"Exit", PointerEventKind::Exit},
        {"Down", PointerEventKind::Down},
        {"Up", PointerEventKind::Up},
        {"Click", PointerEventKind::Click},
        {"BeginDrag", PointerEventKind::BeginDrag},
        {"Drag", PointerEventKind::Drag},
        {"EndDrag", PointerEventKind::EndDrag},
        {"Scroll", PointerEventKind::Scroll},
        {"Submit", PointerEventKind::Submit},
    }};
};

inline constexpr int kMousePointerId = -1;
inline constexpr int kScriptPointerId = -2;

// What the event system knows about one pointer; handlers receive it.
struct PointerEventData {
    int pointerId = kMousePointerId;
    bool touch = false;       // a finger or a script tap: no hover without a press
    Vec2 position;            // output pixels, y down
    Vec2 delta;               // since the previous event of this pointer
    Vec2 pressPosition;       // where the current press began
    Vec2 scrollDelta;         // wheel notches; y > 0 rolls away from the user
    bool pressed = false;
    bool eligibleForClick = false;
    bool dragging = false;
    Ref<Node> hitNode;        // topmost target under the pointer now
    Ref<Node> enterNode;      // the hit that the last enter was sent for
    Ref<Node> pressNode;      // took the current press (down, or click handler)
    Ref<Node> rawPressNode;   // what was hit at the press
    Ref<Node> dragNode;       // receives the drag events of the current press
    std::vector<Ref<Node>> hovered; // nodes that got enter and not yet exit, deepest first
};

// Mix-in of components that receive pointer events. HandledEvents() says which
// kinds; the event system sends each to the nearest node up the tree that has
// a handler for it and calls every such handler on that node.
class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual unsigned HandledEvents() const noexcept = 0;
    virtual void OnPointerEvent(PointerEventKind kind, PointerEventData& data) = 0;
};

} // namespace eng
