#pragma once
// The rules every object of a sound source follows on top of the JSON reader:
// only known keys (plus "comment", a string for notes to maintainers), and
// fields that may be left out take a default.
#include <nlohmann/json.hpp>

#include "engine/serial/JsonReader.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng::synth {

using Reader = JsonReader<nlohmann::json>;

class Fields {
public:
    // Fails unless `object` is an object whose keys are all in `allowed`.
    Fields(Reader object, const std::vector<std::string_view>& allowed);

    bool Has(std::string_view key) const { return object_.Has(key); }
    Reader At(std::string_view key) const { return object_.Member(key); }
    const Reader& Here() const { return object_; }

    double Number(std::string_view key, double fallback, double min, double max) const;
    double RequiredNumber(std::string_view key, double min, double max) const;
    std::optional<double> OptionalNumber(std::string_view key, double min, double max) const;
    int Integer(std::string_view key, int fallback, int min, int max) const;
    bool Bool(std::string_view key, bool fallback) const;
    std::string RequiredString(std::string_view key) const { return At(key).String(); }
    // Fails unless the string is one of `choices`; returns its index.
    std::size_t Choice(std::string_view key, const std::vector<std::string_view>& choices) const {
        return At(key).Choice(choices);
    }

    [[noreturn]] void Fail(std::string_view key, const std::string& what) const { At(key).Fail(what); }

private:
    Reader object_;
};

} // namespace eng::synth
