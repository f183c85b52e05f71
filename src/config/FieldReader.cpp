#include "config/FieldReader.h"

#include <charconv>
#include <optional>

#include "config/ConfigFormatError.h"
#include "engine/serial/JsonField.h"

namespace cfg {

std::string DescribeKind(const ConfigDocument* value) {
    return value == nullptr ? "nothing (the field is missing)" : eng::JsonKind(*value);
}

namespace {

std::string Mismatch(std::string_view expected, const ConfigDocument* value) {
    return "expected " + std::string(expected) + ", got " + DescribeKind(value);
}

std::string NumberText(const ConfigDocument& number) {
    if (number.is_number_unsigned()) return std::to_string(number.get<std::uint64_t>());
    if (number.is_number_integer()) return std::to_string(number.get<std::int64_t>());
    char text[64];
    const auto end = std::to_chars(text, text + sizeof text, number.get<double>()).ptr;
    return std::string(text, end);
}

// Truncates toward zero; nullopt when the number lies outside int32.
std::optional<std::int32_t> ToInt32(const ConfigDocument& number) {
    if (number.is_number_unsigned()) {
        const auto u = number.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(INT32_MAX)) return std::nullopt;
        return static_cast<std::int32_t>(u);
    }
    if (number.is_number_integer()) {
        const auto i = number.get<std::int64_t>();
        if (i < INT32_MIN || i > INT32_MAX) return std::nullopt;
        return static_cast<std::int32_t>(i);
    }
    const double d = number.get<double>();
    // Written so that NaN and infinities fail too; inside the bounds the cast is defined.
    if (!(d > -2147483649.0 && d < 2147483648.0)) return std::nullopt;
    return static_cast<std::int32_t>(d);
}

std::string Index(std::size_t i) { return "[" + std::to_string(i) + "]"; }
std::string IndexToken(std::size_t i) { return "/" + std::to_string(i); }

} // namespace

FieldReader::FieldReader(const ConfigDocument& row, std::string file) : row_(row), file_(std::move(file)) {
    if (!row_.is_object()) Fail("", "", Mismatch("an object", &row_));
}

const ConfigDocument* FieldReader::Find(std::string_view key) const {
    const auto found = row_.find(key);
    return found == row_.end() ? nullptr : &*found;
}

void FieldReader::Fail(std::string field, std::string pointer, std::string problem) const {
    throw ConfigFormatError(ConfigPlace{file_, std::nullopt, std::nullopt, std::move(field), std::move(pointer)},
                            std::move(problem));
}

void FieldReader::Reject(std::string_view key, std::string problem) const {
    Fail(std::string(key), eng::JsonPointer("", key), std::move(problem));
}

std::int32_t FieldReader::Number(const ConfigDocument* value, const std::string& field,
                                const std::string& pointer) const {
    if (value == nullptr || !value->is_number()) Fail(field, pointer, Mismatch("a number", value));
    const auto number = ToInt32(*value);
    if (!number) Fail(field, pointer, "number " + NumberText(*value) + " does not fit in a 32-bit integer");
    return *number;
}

std::int32_t FieldReader::Int(std::string_view key) const {
    return Number(Find(key), std::string(key), eng::JsonPointer("", key));
}

std::string FieldReader::String(std::string_view key) const {
    const ConfigDocument* value = Find(key);
    if (value == nullptr || !value->is_string()) Reject(key, Mismatch("a string", value));
    return value->get<std::string>();
}

bool FieldReader::Bool(std::string_view key) const {
    const ConfigDocument* value = Find(key);
    if (value == nullptr || !value->is_boolean()) Reject(key, Mismatch("true or false", value));
    return value->get<bool>();
}

std::vector<std::int32_t> FieldReader::IntList(std::string_view key) const {
    const ConfigDocument* value = Find(key);
    if (value == nullptr || !value->is_array()) Reject(key, Mismatch("an array of numbers", value));
    std::vector<std::int32_t> list;
    list.reserve(value->size());
    for (std::size_t i = 0; i < value->size(); ++i) {
        list.push_back(Number(&(*value)[i], std::string(key) + Index(i), eng::JsonPointer("", key) + IndexToken(i)));
    }
    return list;
}

std::vector<std::string> FieldReader::StringList(std::string_view key) const {
    const ConfigDocument* value = Find(key);
    if (value == nullptr || !value->is_array()) Reject(key, Mismatch("an array of strings", value));
    std::vector<std::string> list;
    list.reserve(value->size());
    for (std::size_t i = 0; i < value->size(); ++i) {
        const ConfigDocument& element = (*value)[i];
        if (!element.is_string()) {
            Fail(std::string(key) + Index(i), eng::JsonPointer("", key) + IndexToken(i),
                 Mismatch("a string", &element));
        }
        list.push_back(element.get<std::string>());
    }
    return list;
}

std::vector<std::vector<std::int32_t>> FieldReader::IntListList(std::string_view key) const {
    const ConfigDocument* value = Find(key);
    if (value == nullptr || !value->is_array()) Reject(key, Mismatch("an array of number arrays", value));
    std::vector<std::vector<std::int32_t>> list;
    list.reserve(value->size());
    for (std::size_t i = 0; i < value->size(); ++i) {
        const ConfigDocument& inner = (*value)[i];
        const std::string field = std::string(key) + Index(i);
        const std::string pointer = eng::JsonPointer("", key) + IndexToken(i);
        if (!inner.is_array()) Fail(field, pointer, Mismatch("an array of numbers", &inner));
        std::vector<std::int32_t> numbers;
        numbers.reserve(inner.size());
        for (std::size_t j = 0; j < inner.size(); ++j) {
            numbers.push_back(Number(&inner[j], field + Index(j), pointer + IndexToken(j)));
        }
        list.push_back(std::move(numbers));
    }
    return list;
}


} // namespace cfg
