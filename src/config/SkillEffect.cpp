/*
 * Parses one effect entry from left to right: prefix, sign, digits, range. The first test that
 * fails decides the result.
 */
#include "config/SkillEffect.h"

#include <charconv>

#include "config/Utf8.h"

namespace cfg {

SkillEffect ParseSkillEffect(std::string_view entry) {
    if (!entry.starts_with("HP")) return {};
    const auto malformed = [](std::string problem) {
        return SkillEffect{SkillEffect::Kind::Malformed, 0, std::move(problem)};
    };
    std::string_view rest = entry.substr(2);
    // Measured as a whole code point: a sign such as U+2212 takes three bytes, and removing one
    // would leave the others in the amount.
    const std::size_t signLength = CodePointLength(rest);
    if (signLength == 0) return malformed("has no sign after \"HP\"");
    const bool heals = rest.substr(0, signLength) == "+";
    rest.remove_prefix(signLength);

    if (rest.empty()) return malformed("has no amount after the sign");
    // from_chars would accept a leading minus, so "HP+-5" has to be refused here.
    for (const char c : rest) {
        if (c < '0' || c > '9') return malformed("amount \"" + std::string(rest) + "\" is not a decimal integer");
    }
    std::int32_t amount = 0;
    const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), amount);
    if (error != std::errc{} || end != rest.data() + rest.size()) {
        return malformed("amount " + std::string(rest) + " does not fit in a 32-bit integer");
    }
    // amount is never negative here, so negating it cannot overflow.
    return {SkillEffect::Kind::HPChange, heals ? amount : -amount, {}};
}

} // namespace cfg
