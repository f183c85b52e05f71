#include "engine/text/LineBreaker.h"

#include <linebreak.h>

#include <mutex>

namespace eng {
namespace {

constexpr const char* kLanguage = "zh";

bool IsTrailingSpace(char c) noexcept { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

std::size_t TrimEnd(std::string_view text, std::size_t begin, std::size_t end) noexcept {
    while (end > begin && IsTrailingSpace(text[end - 1])) --end;
    return end;
}

// Marks that may not start a line (closing punctuation, "。", "，", "！", small kana …):
// the rules forbid a break between an ideograph and them.
bool MayStartLine(char32_t c) {
    return is_line_breakable(U'中', static_cast<utf32_t>(c), kLanguage) != LINEBREAK_NOBREAK;
}

// The last character boundary q in (begin, end) with [begin, q) fitting, at
// least one character on, moved back so the next line does not start with a
// forbidden mark; when no cut both fits and obeys, the line runs over.
std::size_t CutInsideWord(std::string_view text, std::size_t begin, std::size_t end, float maxWidth,
                          const MeasureText& measure) {
    std::vector<std::size_t> bounds; // rare path: a word wider than the whole line
    for (std::size_t at = begin; at < end;) {
        NextCodePoint(text, at);
        bounds.push_back(at);
    }
    const auto nextMayStart = [&](std::size_t i) {
        std::size_t at = bounds[i];
        return at >= end || MayStartLine(NextCodePoint(text, at));
    };
    std::size_t fit = 0; // index into bounds
    for (std::size_t i = 1; i < bounds.size() && measure(begin, bounds[i]) <= maxWidth; ++i) fit = i;
    std::size_t cut = fit;
    while (cut > 0 && !nextMayStart(cut)) --cut;
    if (!nextMayStart(cut))
        for (cut = fit; cut + 1 < bounds.size() && !nextMayStart(cut);) ++cut;
    return bounds[cut];
}

} // namespace

char32_t NextCodePoint(std::string_view text, std::size_t& at) noexcept {
    const unsigned char lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x80) {
        ++at;
        return lead;
    }
    const std::size_t extra = (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xE ? 2 : (lead >> 3) == 0x1E ? 3 : 0;
    if (extra == 0 || at + extra >= text.size()) {
        ++at;
        return U'\uFFFD';
    }
    char32_t cp = lead & (0x3Fu >> extra);
    for (std::size_t k = 1; k <= extra; ++k) {
        const unsigned char b = static_cast<unsigned char>(text[at + k]);
        if ((b & 0xC0) != 0x80) {
            ++at;
            return U'\uFFFD';
        }
        cp = (cp << 6) | (b & 0x3Fu);
    }
    at += extra + 1;
    return cp;
}

void FindBreakOpportunities(std::string_view text, std::vector<char>& out) {
    static std::once_flag initialised;
    std::call_once(initialised, [] { init_linebreak(); });
    out.resize(text.size());
    if (!text.empty())
        set_linebreaks_utf8(reinterpret_cast<const utf8_t*>(text.data()), text.size(), kLanguage, out.data());
}

void BreakLines(std::string_view text, const std::vector<char>& opportunities, float maxWidth,
                const MeasureText& measure, std::vector<TextLine>& out) {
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
            best = CutInsideWord(text, start, TrimEnd(text, start, wordEnd + 1), maxWidth, measure);
        }
        out.push_back({start, TrimEnd(text, start, best)});
        start = best;
    }
    if (n > 0 && text[n - 1] == '\n') out.push_back({n, n});
}

} // namespace eng
