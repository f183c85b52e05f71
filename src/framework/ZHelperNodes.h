#pragma once
// ZHelper's node utilities (the identity counter is in core/ZHelper.h).
namespace eng {
class Node;
}

namespace ZHelper {
// Renames the node "Destroyed" (so lookups by name skip it at once), then
// destroys it at the end of the frame.
void Destroy(eng::Node& obj);
} // namespace ZHelper
