#pragma once
// Reads one JSON object of a sound source, field by field, so that every
// problem is reported with the file, the JSON pointer and what is wrong.
#include <nlohmann/json.hpp>

#include "engine/serial/JsonField.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng::synth {

// Where a value sits: the file and the JSON pointer inside it.
struct Site {
    const std::string& file;
    std::string pointer;

    Site Child(std::string_view key) const;
    Site Child(std::size_t index) const;
    [[noreturn]] void Fail(const std::string& what) const;
};

class Fields {
public:
    // Fails unless `value` is an object whose keys are all in `allowed`.
    // "comment" is allowed everywhere, as a string, for notes to maintainers.
    Fields(const nlohmann::json& value, Site site, const std::vector<std::string_view>& allowed);

    bool Has(std::string_view key) const;
    const nlohmann::json& Get(std::string_view key) const;
    Site At(std::string_view key) const { return site_.Child(key); }
    const Site& Here() const { return site_; }

    double Number(std::string_view key, double fallback, double min, double max) const;
    double RequiredNumber(std::string_view key, double min, double max) const;
    std::optional<double> OptionalNumber(std::string_view key, double min, double max) const;
    int Integer(std::string_view key, int fallback, int min, int max) const;
    bool Bool(std::string_view key, bool fallback) const;
    std::string RequiredString(std::string_view key) const;
    // Fails unless the string is one of `choices`; returns its index.
    std::size_t Choice(std::string_view key, const std::vector<std::string_view>& choices) const;
    const nlohmann::json& RequiredObject(std::string_view key) const;
    const nlohmann::json& RequiredArray(std::string_view key) const;

    [[noreturn]] void Fail(std::string_view key, const std::string& what) const;

private:
    const nlohmann::json& Required(std::string_view key, nlohmann::json::value_t kind,
                                   std::string_view kindName) const;

    const nlohmann::json& value_;
    Site site_;
};

// Checks a number already read from `site`.
double CheckedNumber(const nlohmann::json& value, const Site& site, double min, double max);
std::string FormatNumber(double value);
// The text in double quotes, for messages.
std::string Quote(std::string_view text);

} // namespace eng::synth
