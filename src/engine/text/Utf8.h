#pragma once
// The one UTF-8 decoder of the program (libunibreak's, which the line breaker
// uses anyway), made safe for broken text, and its encoder.
#include <cstddef>
#include <string>
#include <string_view>

namespace eng {

// Decodes the code point starting at byte `at` and moves `at` past it; a
// malformed or cut-off sequence counts as U+FFFD and moves one byte on, so
// callers always advance and no byte is lost.
char32_t NextCodePoint(std::string_view text, std::size_t& at) noexcept;

void AppendUtf8(std::string& out, char32_t c);

} // namespace eng
