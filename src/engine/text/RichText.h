#pragma once
// Colour markup of labels: <color=NAME> or <color=#RRGGBB[AA]> … </color>,
// nested. A tag that is unknown, malformed or never closed, and a closing tag
// with nothing open, stay in the text as written: a typo shows, it never
// swallows text or fails.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

struct RichRun {
    std::size_t begin = 0, end = 0; // byte range of RichText::plain
    bool hasColor = false;          // false: the label's own colour
    Color4 color;
    friend bool operator==(const RichRun&, const RichRun&) = default;
};

struct RichText {
    std::string plain;          // the text with the tags that took effect removed
    std::vector<RichRun> runs;  // cover `plain` in order, none empty
};

// Fills `out`, reusing its buffers. With `markup` false the text is taken as is.
void ParseRichText(std::string_view text, bool markup, RichText& out);

// red, green, blue, white, black, yellow, orange, cyan, magenta, purple,
// brown, grey/gray, … (the web colour names); case is ignored.
std::optional<Color4> NamedColor(std::string_view name);

} // namespace eng
