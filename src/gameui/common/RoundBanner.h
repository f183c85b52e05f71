#pragma once
// The banner that opens a battle round or a kitchen visit: a bar slides in
// from the right with the banner fading in, stays a second, and slides out to
// the left while it fades; "table" sounds at both ends.
#include <memory>

#include "engine/tween/TweenHandle.h"
#include "framework/ui/ZMgrUI.h"

namespace eng {
class Node;
}

namespace dk {

// Plays `banner` (a canvas group with the rect child "Bar"); the banner hides
// and `block` is released when it ends, or when the sequence dies with its scene.
eng::SequenceHandle PlayRoundBanner(eng::Node& banner, std::shared_ptr<ZMgrUI::Block> block);

} // namespace dk
