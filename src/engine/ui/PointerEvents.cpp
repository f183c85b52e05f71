/*
 * Gives each pointer event kind a fixed lower-case, hyphenated name. The names differ from the
 * capitalised ones in EnumNames, so neither set can stand in for the other.
 */
#include "engine/ui/PointerEvents.h"

namespace eng {

const char* PointerEventName(PointerEventKind k) noexcept {
    switch (k) {
    case PointerEventKind::Enter: return "enter";
    case PointerEventKind::Exit: return "exit";
    case PointerEventKind::Down: return "down";
    case PointerEventKind::Up: return "up";
    case PointerEventKind::Click: return "click";
    case PointerEventKind::BeginDrag: return "begin-drag";
    case PointerEventKind::Drag: return "drag";
    case PointerEventKind::EndDrag: return "end-drag";
    case PointerEventKind::Scroll: return "scroll";
    case PointerEventKind::InitializePotentialDrag: return "potential-drag";
    case PointerEventKind::Submit: return "submit";
    }
    // Reached only by a value that matches no enumerator.
    return "?";
}

} // namespace eng
