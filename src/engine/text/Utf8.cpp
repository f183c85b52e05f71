#include "engine/text/Utf8.h"

#include <linebreak.h>
extern "C" {
#include <linebreakdef.h>
}

// libunibreak 1.x names the decoder for line breaking; later versions, which
// define their version, share it among their algorithms under another name.
#ifdef UNIBREAK_VERSION
#define DK_UNIBREAK_NEXT_CHAR_UTF8 ub_get_next_char_utf8
#else
#define DK_UNIBREAK_NEXT_CHAR_UTF8 lb_get_next_char_utf8
#endif

namespace eng {

char32_t NextCodePoint(std::string_view text, std::size_t& at) noexcept {
    const std::size_t start = at;
    const unsigned char lead = static_cast<unsigned char>(text[start]);
    std::size_t next = start;
    const utf32_t c = DK_UNIBREAK_NEXT_CHAR_UTF8(reinterpret_cast<const utf8_t*>(text.data()), text.size(), &next);
    const std::size_t length = next - start;
    // libunibreak passes stray bytes through as themselves, stops at a cut-off
    // sequence and does not look at continuation bytes: all of those are U+FFFD.
    bool valid = length > 0 && c != EOS && (lead < 0x80 || length > 1);
    for (std::size_t k = 1; valid && k < length; ++k)
        valid = (static_cast<unsigned char>(text[start + k]) & 0xC0) == 0x80;
    if (!valid) {
        at = start + 1;
        return U'\uFFFD';
    }
    at = next;
    return static_cast<char32_t>(c);
}

void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

} // namespace eng
