/*
 * Converts between text and floating-point numbers, through the standard library where it has
 * these conversions and through strtof, strtod and snprintf otherwise. Both fallback directions
 * meet in Parse: Format prints a number with more and more digits and has Parse read the text back
 * until the value matches. Parse works on a copy of the input and reports its stopping point as a
 * position in the caller's own buffer.
 */
#include "engine/core/Portable.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace eng {
namespace {

// strtod's grammar less what std::from_chars refuses: leading space, a plus
// sign and hexadecimal; the locale is the "C" one the program never changes.
template <class T>
std::from_chars_result Parse(const char* first, const char* last, T& value) noexcept {
    // The empty test comes first because the others read *first, and text[0] below needs a
    // character too.
    if (first == last || *first == ' ' || (*first >= '\t' && *first <= '\r') || *first == '+')
        return {first, std::errc::invalid_argument};
    // strtod stops at a terminating zero, which a range inside a larger buffer need not have; the
    // copy adds one and keeps the read from passing last.
    std::string text(first, last);
    const std::size_t sign = text[0] == '-' ? 1 : 0;
    // "-0x1f" is cut to "-0", so the result is minus zero and the returned pointer stands on the
    // 'x'.
    if (text.size() > sign + 1 && text[sign] == '0' && (text[sign + 1] == 'x' || text[sign + 1] == 'X'))
        text.resize(sign + 1); // "0x1" reads as 0 followed by "x1"
    char* end = nullptr;
    // The C conversions set errno on a range error but do not clear it on success, so an old
    // ERANGE would look like a new one.
    errno = 0;
    T parsed{};
    if constexpr (std::is_same_v<T, float>) parsed = std::strtof(text.c_str(), &end);
    else parsed = std::strtod(text.c_str(), &end);
    if (end == text.c_str()) return {first, std::errc::invalid_argument};
    // For "1.5px" end is 3 characters into the copy, so stop is first + 3, on the 'p'.
    const char* stop = first + (end - text.c_str());
    // Too large, or too small for even a subnormal; a subnormal itself is a number.
    if (errno == ERANGE && (parsed == 0 || std::isinf(parsed))) return {stop, std::errc::result_out_of_range};
    // Reached on success alone: after an error the caller's value is unchanged.
    value = parsed;
    return {stop, std::errc{}};
}

template <class T>
std::to_chars_result Format(char* first, char* last, T value, int maxDigits) noexcept {
    char text[64];
    int length = 0;
    for (int digits = 1; digits <= maxDigits; ++digits) {
        length = std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
        // Reading back as T matters: 0.1f widened to double is not 0.1, yet "0.1" read as a float
        // gives the same float, so one digit is enough. A NaN equals nothing, so its loop runs to
        // maxDigits.
        T back{};
        if (Parse(text, text + length, back).ec == std::errc{} && back == value) break;
    }
    // An exact fit is accepted because no terminating zero is copied out.
    if (length <= 0 || length > last - first) return {last, std::errc::value_too_large};
    std::memcpy(first, text, static_cast<std::size_t>(length));
    return {first + length, std::errc{}};
}

} // namespace

namespace detail {
std::from_chars_result CFromChars(const char* first, const char* last, float& value) noexcept {
    return Parse(first, last, value);
}
std::from_chars_result CFromChars(const char* first, const char* last, double& value) noexcept {
    return Parse(first, last, value);
}
// 9 significant digits identify any float and 17 any double, so the loop finds a match for every
// finite value.
std::to_chars_result CToChars(char* first, char* last, float value) noexcept { return Format(first, last, value, 9); }
std::to_chars_result CToChars(char* first, char* last, double value) noexcept { return Format(first, last, value, 17); }
} // namespace detail

#if defined(__cpp_lib_to_chars)
std::from_chars_result FromChars(const char* first, const char* last, float& value) noexcept {
    return std::from_chars(first, last, value);
}
std::from_chars_result FromChars(const char* first, const char* last, double& value) noexcept {
    return std::from_chars(first, last, value);
}
std::to_chars_result ToChars(char* first, char* last, float value) noexcept { return std::to_chars(first, last, value); }
std::to_chars_result ToChars(char* first, char* last, double value) noexcept { return std::to_chars(first, last, value); }
#else
std::from_chars_result FromChars(const char* first, const char* last, float& value) noexcept {
    return detail::CFromChars(first, last, value);
}
std::from_chars_result FromChars(const char* first, const char* last, double& value) noexcept {
    return detail::CFromChars(first, last, value);
}
std::to_chars_result ToChars(char* first, char* last, float value) noexcept { return detail::CToChars(first, last, value); }
std::to_chars_result ToChars(char* first, char* last, double value) noexcept { return detail::CToChars(first, last, value); }
#endif

} // namespace eng
