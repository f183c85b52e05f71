#pragma once
// A text bitmap with its outline baked in: copies of the text's coverage in
// the outline colour, one per offset and in that order, with the text over
// them, composed into one picture. Drawn over a background it shows what the
// copies and the text drawn one after another showed, within a level or two
// of rounding, for a ninth of the drawing.
#include <vector>

#include "engine/core/Math.h"

struct SDL_Surface;

namespace eng {

struct PixelOffset {
    int x = 0, y = 0; // output pixels, y down
    bool operator==(const PixelOffset&) const = default;
};

// A new ARGB8888 surface grown to hold every copy; `origin` is where the
// text's top-left pixel lies in it. Null when SDL cannot make the surface.
SDL_Surface* ComposeOutlined(const SDL_Surface& text, Color4 outline, const std::vector<PixelOffset>& offsets,
                             PixelOffset& origin);

} // namespace eng
