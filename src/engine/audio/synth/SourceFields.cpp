/*
 * Wraps a JSON object so that each field is read with its range check, and a field left out yields
 * the caller's fallback or an empty optional. The constructor checks the keys first, so a misspelt
 * optional field fails instead of silently taking its default.
 */
#include "engine/audio/synth/SourceFields.h"

namespace eng::synth {

Fields::Fields(Reader object, const std::vector<std::string_view>& allowed) : object_(std::move(object)) {
    std::vector<std::string_view> known = allowed;
    known.push_back("comment");
    object_.OnlyKeys(known);
    if (Has("comment")) At("comment").String();
}

double Fields::RequiredNumber(std::string_view key, double min, double max) const {
    return At(key).Number(min, max);
}

// The fallback is returned as given, without a check against `min` and `max`.
double Fields::Number(std::string_view key, double fallback, double min, double max) const {
    return Has(key) ? RequiredNumber(key, min, max) : fallback;
}

std::optional<double> Fields::OptionalNumber(std::string_view key, double min, double max) const {
    if (!Has(key)) return std::nullopt;
    return RequiredNumber(key, min, max);
}

int Fields::Integer(std::string_view key, int fallback, int min, int max) const {
    return Has(key) ? At(key).WholeNumber(min, max) : fallback;
}

bool Fields::Bool(std::string_view key, bool fallback) const {
    return Has(key) ? At(key).Bool() : fallback;
}

} // namespace eng::synth
