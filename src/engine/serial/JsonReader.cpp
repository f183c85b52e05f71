#include "engine/serial/JsonReader.h"

#include <charconv>

#include "engine/Errors.h"
#include "engine/core/Portable.h"

namespace eng {

std::exception_ptr FileProblems::Error(const std::string& pointer, const std::string& what) const {
    return std::make_exception_ptr(AssetError(file_, pointer, what));
}

std::string FormatJsonNumber(double value) {
    char text[64];
    const auto end = ToChars(text, text + sizeof text, value).ptr;
    return std::string(text, end);
}

std::string Quote(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 2);
    out += '"';
    out += text;
    out += '"';
    return out;
}

namespace detail {

std::optional<std::int32_t> FitInt32(double value) {
    // Written so that NaN and infinities fail too; inside the bounds the cast is defined.
    if (!(value > -2147483649.0 && value < 2147483648.0)) return std::nullopt;
    return static_cast<std::int32_t>(value);
}

} // namespace detail
} // namespace eng
