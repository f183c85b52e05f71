#include "engine/text/LineBreaker.h"

#include <linebreak.h>

#include <mutex>
#include <string>

#include "engine/text/Utf8.h"

namespace eng {
namespace {

// A CJK ideograph: the marks that may not follow one may not start a line.
constexpr utf32_t kIdeograph = 0x4E00;

bool IsTrailingSpace(char c) noexcept { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

std::size_t TrimEnd(std::string_view text, std::size_t begin, std::size_t end) noexcept {
    while (end > begin && IsTrailingSpace(text[end - 1])) --end;
    return end;
}

// Marks that may not start a line (closing punctuation, "。", "，", "！", small kana …):
// the rules forbid a break between an ideograph and them.
bool MayStartLine(char32_t c, const char* language) {
    return is_line_breakable(kIdeograph, static_cast<utf32_t>(c), language) != LINEBREAK_NOBREAK;
}

// The last character boundary q in (begin, end) with [begin, q) fitting, at
// least one character on, moved back so the next line does not start with a
// forbidden mark; when no cut both fits and obeys, the line runs over.
std::size_t CutInsideWord(std::string_view text, std::size_t begin, std::size_t end, float maxWidth,
                          const MeasureText& measure, const char* language) {
    std::vector<std::size_t> bounds; // rare path: a word wider than the whole line
    for (std::size_t at = begin; at < end;) {
        NextCodePoint(text, at);
        bounds.push_back(at);
    }
    const auto nextMayStart = [&](std::size_t i) {
        std::size_t at = bounds[i];
        return at >= end || MayStartLine(NextCodePoint(text, at), language);
    };
    std::size_t fit = 0; // index into bounds
    for (std::size_t i = 1; i < bounds.size() && measure(begin, bounds[i]) <= maxWidth; ++i) fit = i;
    std::size_t cut = fit;
    while (cut > 0 && !nextMayStart(cut)) --cut;
    if (!nextMayStart(cut))
        for (cut = fit; cut + 1 < bounds.size() && !nextMayStart(cut);) ++cut;
    return bounds[cut];
}

// libunibreak asserts on broken UTF-8 (it loses its place in the text), so each
// byte our decoder would read as U+FFFD becomes a '?' first: same length, same
// positions, and a text that was valid is passed through untouched.
std::string_view ValidForBreaking(std::string_view text, std::string& copy) {
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t start = at;
        NextCodePoint(text, at);
        if (at - start == 1 && static_cast<unsigned char>(text[start]) >= 0x80) {
            if (copy.empty()) copy.assign(text);
            copy[start] = '?';
        }
    }
    return copy.empty() ? text : std::string_view(copy);
}

} // namespace

void FindBreakOpportunities(std::string_view text, const std::string& language, std::vector<char>& out) {
    static std::once_flag initialised;
    std::call_once(initialised, [] { init_linebreak(); });
    out.resize(text.size());
    if (text.empty()) return;
    std::string copy;
    const std::string_view valid = ValidForBreaking(text, copy);
    set_linebreaks_utf8(reinterpret_cast<const utf8_t*>(valid.data()), valid.size(), language.c_str(), out.data());
}

void BreakLines(std::string_view text, const std::string& language, const std::vector<char>& opportunities,
                float maxWidth, const MeasureText& measure, std::vector<TextLine>& out) {
    out.clear();
    const std::size_t n = text.size();
    const bool wraps = maxWidth > 0;
    std::size_t start = 0;
    while (start < n) {
        // The paragraph runs to the next mandatory break (a line feed or the end).
        std::size_t hard = start;
        while (hard < n && opportunities[hard] != LINEBREAK_MUSTBREAK) ++hard;
        const std::size_t paragraphEnd = hard < n ? hard + 1 : n;
        const std::size_t visibleEnd = TrimEnd(text, start, paragraphEnd);
        if (!wraps || measure(start, visibleEnd) <= maxWidth) {
            out.push_back({start, visibleEnd});
            start = paragraphEnd;
            continue;
        }
        // The last opportunity inside the paragraph that still fits.
        std::size_t best = 0;
        for (std::size_t i = start; i + 1 < paragraphEnd; ++i) {
            if (opportunities[i] != LINEBREAK_ALLOWBREAK) continue;
            if (measure(start, TrimEnd(text, start, i + 1)) > maxWidth) break;
            best = i + 1;
        }
        if (best == 0) {
            // Not even the first word fits: cut it.
            std::size_t wordEnd = start;
            while (wordEnd + 1 < paragraphEnd && opportunities[wordEnd] != LINEBREAK_ALLOWBREAK) ++wordEnd;
            best = CutInsideWord(text, start, TrimEnd(text, start, wordEnd + 1), maxWidth, measure, language.c_str());
        }
        out.push_back({start, TrimEnd(text, start, best)});
        start = best;
    }
    if (n > 0 && text[n - 1] == '\n') out.push_back({n, n});
}

} // namespace eng
