/*
 * Checks and reads the fields of a JSON object, and turns each problem into an AssetError with its
 * place. The Fields constructor rejects unknown keys first, then the typed readers pass through
 * Required, which checks presence and kind, and numbers go on to CheckedNumber for their range.
 * Fields refers to the JSON value and Site to the file name without copying them, so both must
 * outlive the reader.
 */
#include "engine/audio/synth/JsonFields.h"

#include "engine/Errors.h"
#include "engine/serial/JsonField.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace eng::synth {

namespace {

std::string JoinChoices(const std::vector<std::string_view>& choices) {
    std::string out;
    for (std::size_t i = 0; i < choices.size(); ++i) {
        if (i > 0) out += ", ";
        out += Quote(choices[i]);
    }
    return out;
}

} // namespace

// The pointer is extended in a copy, while the file name stays a shared reference.
Site Site::Child(std::string_view key) const {
    return Site{file, JsonPointer(pointer, key)};
}

Site Site::Child(std::size_t index) const {
    return Site{file, JsonPointer(pointer, index)};
}

void Site::Fail(const std::string& what) const {
    throw AssetError(file, pointer, what);
}

// The stream's default of six significant digits applies, so 0.1 stays 0.1 but 1234567 reads
// 1.23457e+06. Meant for messages, not for storing values.
std::string FormatNumber(double value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

std::string Quote(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 2);
    out += '"';
    out += text;
    out += '"';
    return out;
}

double CheckedNumber(const nlohmann::json& value, const Site& site, double min, double max) {
    if (!value.is_number()) site.Fail(KindMismatch("a number", value));
    const double number = value.get<double>();
    // Both bounds are allowed values. NaN needs the isfinite test, because it would pass both
    // comparisons.
    if (!std::isfinite(number) || number < min || number > max) {
        site.Fail("must be between " + FormatNumber(min) + " and " + FormatNumber(max) +
                  ", got " + FormatNumber(number));
    }
    return number;
}

Fields::Fields(const nlohmann::json& value, Site site, const std::vector<std::string_view>& allowed)
    : value_(value), site_(std::move(site)) {
    // From here on site_ is used, since the parameter has been moved from.
    if (!value_.is_object()) site_.Fail(KindMismatch("an object", value_));
    for (const auto& [key, item] : value_.items()) {
        // Accepted even when the caller does not list it, so it must be handled before the lookup
        // below.
        if (key == "comment") {
            if (!item.is_string()) At(key).Fail(KindMismatch("a string", item));
            continue;
        }
        if (std::find(allowed.begin(), allowed.end(), key) == allowed.end()) {
            std::string known;
            for (std::string_view name : allowed) {
                if (!known.empty()) known += ", ";
                known += name;
            }
            At(key).Fail("unknown field " + Quote(key) + " (known here: " + known + ")");
        }
    }
}

bool Fields::Has(std::string_view key) const {
    return value_.contains(key);
}

// Has no message of its own for a missing key: the JSON library's exception would come out without
// the file name. Call Has first, as Required does.
const nlohmann::json& Fields::Get(std::string_view key) const {
    return value_.at(key);
}

void Fields::Fail(std::string_view key, const std::string& what) const {
    At(key).Fail(what);
}

const nlohmann::json& Fields::Required(std::string_view key, nlohmann::json::value_t kind,
                                       std::string_view kindName) const {
    if (!Has(key)) site_.Fail("missing field " + Quote(key));
    const nlohmann::json& item = Get(key);
    // The parser stores 3 as an integer and 3.5 as a float, so number_float stands for any number
    // here. Other kinds must match exactly.
    const bool matches = kind == nlohmann::json::value_t::number_float ? item.is_number()
                                                                       : item.type() == kind;
    if (!matches) Fail(key, KindMismatch(kindName, item));
    return item;
}

double Fields::RequiredNumber(std::string_view key, double min, double max) const {
    return CheckedNumber(Required(key, nlohmann::json::value_t::number_float, "a number"), At(key),
                         min, max);
}

// The fallback is returned as it is, without a range check.
double Fields::Number(std::string_view key, double fallback, double min, double max) const {
    return Has(key) ? RequiredNumber(key, min, max) : fallback;
}

std::optional<double> Fields::OptionalNumber(std::string_view key, double min, double max) const {
    if (!Has(key)) return std::nullopt;
    return RequiredNumber(key, min, max);
}

int Fields::Integer(std::string_view key, int fallback, int min, int max) const {
    if (!Has(key)) return fallback;
    // The range check comes before the cast, so the value is known to fit an int. 3.0 is accepted
    // as 3, while 3.5 fails.
    const double number = RequiredNumber(key, min, max);
    if (number != std::floor(number)) Fail(key, "expected a whole number, got " + FormatNumber(number));
    return static_cast<int>(number);
}

bool Fields::Bool(std::string_view key, bool fallback) const {
    if (!Has(key)) return fallback;
    return Required(key, nlohmann::json::value_t::boolean, "a boolean").get<bool>();
}

std::string Fields::RequiredString(std::string_view key) const {
    return Required(key, nlohmann::json::value_t::string, "a string").get<std::string>();
}

// The index follows the order of `choices`, so reordering that list changes what callers get for
// the same text.
std::size_t Fields::Choice(std::string_view key, const std::vector<std::string_view>& choices) const {
    const std::string text = RequiredString(key);
    const auto found = std::find(choices.begin(), choices.end(), text);
    if (found == choices.end()) {
        Fail(key, "unknown value " + Quote(text) + " (expected one of " + JoinChoices(choices) + ")");
    }
    return static_cast<std::size_t>(found - choices.begin());
}

const nlohmann::json& Fields::RequiredObject(std::string_view key) const {
    return Required(key, nlohmann::json::value_t::object, "an object");
}

const nlohmann::json& Fields::RequiredArray(std::string_view key) const {
    return Required(key, nlohmann::json::value_t::array, "an array");
}

} // namespace eng::synth
