#pragma once
// Delivering one pointer event to the handler components of a node.
#include "engine/ui/PointerEvents.h"

namespace eng {

class Node;

// Kinds that a node in a non-interactable group does not get. Exit, up and
// end-drag always arrive, so a control never stays hovered or pressed.
bool NeedsInteractable(PointerEventKind kind) noexcept;

// Calls every enabled handler of `kind` on `node`, in component order; true
// when there was one. A handler that throws is logged and the rest still run.
bool ExecuteOn(Node& node, PointerEventKind kind, PointerEventData& data);

// The nearest node from `start` up the tree with a handler for `kind` that
// may react to it, or null.
Node* FindHandler(Node* start, PointerEventKind kind) noexcept;

// FindHandler, then ExecuteOn; the node that got it, or null.
Node* ExecuteHierarchy(Node* start, PointerEventKind kind, PointerEventData& data);

} // namespace eng
