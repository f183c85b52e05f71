#include "config/Utf8.h"

#include <cstdint>

namespace cfg {
namespace {

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Decodes the code point at the start of `text`; `length` gets its byte count.
char32_t Decode(std::string_view text, std::size_t& length) {
    const auto lead = static_cast<unsigned char>(text[0]);
    std::size_t need = 0;
    char32_t value = 0;
    if (lead < 0x80) {
        length = 1;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        need = 1;
        value = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        need = 2;
        value = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        need = 3;
        value = lead & 0x07;
    } else {
        length = 1;
        return 0xFFFD;
    }
    if (text.size() <= need) {
        length = 1;
        return 0xFFFD;
    }
    for (std::size_t i = 1; i <= need; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (!IsContinuation(c)) {
            length = 1;
            return 0xFFFD;
        }
        value = (value << 6) | (c & 0x3F);
    }
    length = need + 1;
    return value;
}

bool IsWhiteSpace(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
           c == 0x3000;
}

} // namespace

std::size_t CodePointLength(std::string_view text) noexcept {
    if (text.empty()) return 0;
    std::size_t length = 0;
    Decode(text, length);
    return length;
}

bool IsBlank(std::string_view text) noexcept {
    while (!text.empty()) {
        std::size_t length = 0;
        if (!IsWhiteSpace(Decode(text, length))) return false;
        text.remove_prefix(length);
    }
    return true;
}

} // namespace cfg
