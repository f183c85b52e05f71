#pragma once
// Line breaking by the Unicode rules (libunibreak) of the interface's
// language, so that closing punctuation never starts a line and words stay whole.
// The breaker works on byte ranges of UTF-8 text and asks the caller for
// widths, so it knows nothing of fonts.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

struct TextLine {
    std::size_t begin = 0, end = 0; // bytes; trailing spaces and the line feed excluded
    friend bool operator==(const TextLine&, const TextLine&) = default;
};

// Width of the bytes [begin, end) as one line would draw them.
using MeasureText = std::function<float(std::size_t begin, std::size_t end)>;

// One entry per byte: whether a line may end after it (libunibreak's LINEBREAK_* codes).
// `language` is a tag such as "en" or "zh" (TextLanguage::lineBreakLanguage).
void FindBreakOpportunities(std::string_view text, const std::string& language, std::vector<char>& out);

// Greedy: each line takes as much as fits in `maxWidth` and ends at a break
// opportunity; line feeds always break. A word wider than the line is cut
// between characters, never right before a mark that may not start a line.
// `maxWidth` <= 0 wraps only at line feeds. Text ending in a line feed ends
// with an empty line.
void BreakLines(std::string_view text, const std::string& language, const std::vector<char>& opportunities,
                float maxWidth, const MeasureText& measure, std::vector<TextLine>& out);

} // namespace eng
