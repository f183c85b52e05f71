/*
 * Measures and classifies text by code point, leaving the decoding to the engine's NextCodePoint.
 */
#include "config/Utf8.h"

#include <cstdint>

#include "engine/text/Utf8.h"

namespace cfg {
namespace {

bool IsWhiteSpace(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
           c == 0x3000;
}

} // namespace

// NextCodePoint moves `at` past what it read, so `at` ends up as the length.
std::size_t CodePointLength(std::string_view text) noexcept {
    if (text.empty()) return 0;
    std::size_t at = 0;
    eng::NextCodePoint(text, at);
    return at;
}

bool IsBlank(std::string_view text) noexcept {
    // No increment is needed: the decoding call advances `at`.
    for (std::size_t at = 0; at < text.size();)
        if (!IsWhiteSpace(eng::NextCodePoint(text, at))) return false;
    return true;
}

} // namespace cfg
