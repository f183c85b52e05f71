#pragma once
// The banner that opens a battle round or a kitchen visit: a bar slides in
// from the right with the banner fading in, stays a second, and slides out to
// the left while it fades; "table" sounds at both ends.
#include <functional>
#include <memory>

#include "engine/tween/TweenHandle.h"
#include "framework/ui/ZMgrUI.h"

namespace eng {
class Node;
}

namespace dk {

// Plays `banner` (a canvas group with the rect child "Bar"); the banner hides,
// `onEnd` runs and `block` is released when it ends, or when the sequence dies
// with its scene. `pace` scales every duration (the battle's speed setting).
eng::SequenceHandle PlayRoundBanner(eng::Node& banner, std::shared_ptr<ZMgrUI::Block> block, float pace = 1,
                                    std::function<void()> onEnd = {});

} // namespace dk
