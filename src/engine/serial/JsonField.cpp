/*
 * Builds JSON pointers one token at a time: parent "/a" with key "b/c~d" gives "/a/b~1c~0d".
 */
#include "engine/serial/JsonField.h"

namespace eng {

std::string JsonPointerToken(std::string_view key) {
    std::string token;
    token.reserve(key.size());
    // A single pass, so the "~" of a new "~1" is not escaped again.
    for (const char c : key) {
        if (c == '~') token += "~0";
        else if (c == '/') token += "~1";
        else token += c;
    }
    return token;
}

std::string JsonPointer(std::string_view parent, std::string_view key) {
    return std::string(parent) + "/" + JsonPointerToken(key);
}

std::string JsonPointer(std::string_view parent, std::size_t index) {
    return std::string(parent) + "/" + std::to_string(index);
}

} // namespace eng
