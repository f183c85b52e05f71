#pragma once
// The pieces every JSON file reader of the program shares (scene files, the
// configuration tables, sound sources), so their messages say the same thing
// the same way: the kind of a value, the "expected …, got …" line, and JSON
// pointers (RFC 6901) to the place of a problem.
#include <cstddef>
#include <string>
#include <string_view>

namespace eng {

// "null", "a boolean", "an integer", "a number", "a string", "an array", "an object".
template <class Json>
std::string JsonKind(const Json& value) {
    using Type = typename Json::value_t;
    switch (value.type()) {
    case Type::null: return "null";
    case Type::boolean: return "a boolean";
    case Type::number_integer:
    case Type::number_unsigned: return "an integer";
    case Type::number_float: return "a number";
    case Type::string: return "a string";
    case Type::array: return "an array";
    case Type::object: return "an object";
    default: return "an unsupported value";
    }
}

template <class Json>
std::string KindMismatch(std::string_view expected, const Json& value) {
    return "expected " + std::string(expected) + ", got " + JsonKind(value);
}

// One reference token: "~" becomes "~0" and "/" becomes "~1".
std::string JsonPointerToken(std::string_view key);
// `parent` followed by the token of `key` or of `index`.
std::string JsonPointer(std::string_view parent, std::string_view key);
std::string JsonPointer(std::string_view parent, std::size_t index);

} // namespace eng
