#pragma once
// Reads values out of a parsed JSON file with their place, so that every file
// format of the program (scene files, configuration tables, sound sources)
// checks kinds and ranges the same way and reports a problem with the JSON
// pointer of the value and what is wrong. How the error itself reads is up to
// the format (see JsonProblems).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <exception>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/serial/JsonField.h"

namespace eng {

// Makes the error for a problem at a JSON pointer of one file; the reader
// throws it (as an exception_ptr, so that it keeps its own type).
class JsonProblems {
public:
    virtual std::exception_ptr Error(const std::string& pointer, const std::string& what) const = 0;

protected:
    ~JsonProblems() = default;
};

// Problems as AssetError(file, pointer, what): "Audio/click.json: /voices/1/gain: …".
class FileProblems final : public JsonProblems {
public:
    explicit FileProblems(std::string file) : file_(std::move(file)) {}
    const std::string& File() const noexcept { return file_; }
    std::exception_ptr Error(const std::string& pointer, const std::string& what) const override;

private:
    std::string file_;
};

// Shortest text that reads back as the same double ("0.25", "1e+300").
std::string FormatJsonNumber(double value);
// The text in double quotes, for messages.
std::string Quote(std::string_view text);

namespace detail {
// Whole numbers outside int32 and non-finite values give nullopt.
std::optional<std::int32_t> FitInt32(double value);
} // namespace detail

// One value of a document and its pointer; a member that is not there is a
// reader whose value is missing, so the problem names the place it should be.
// The document and the problems object must outlive the reader.
template <class Json>
class JsonReader {
public:
    JsonReader(const Json& root, const JsonProblems& problems) : value_(&root), problems_(&problems) {}
    JsonReader(const Json* value, std::string pointer, const JsonProblems& problems)
        : value_(value), pointer_(std::move(pointer)), problems_(&problems) {}

    bool Exists() const noexcept { return value_ != nullptr; }
    const Json& Value() const { return value_ != nullptr ? *value_ : Missing(); }
    const std::string& Pointer() const noexcept { return pointer_; }
    const JsonProblems& Problems() const noexcept { return *problems_; }

    [[noreturn]] void Fail(const std::string& what) const {
        std::rethrow_exception(problems_->Error(pointer_, what));
    }
    // "expected X, got Y"; a missing value is "nothing (the field is missing)".
    [[noreturn]] void WrongKind(std::string_view expected) const {
        Fail("expected " + std::string(expected) + ", got " +
             (value_ == nullptr ? std::string("nothing (the field is missing)") : JsonKind(*value_)));
    }

    bool Bool() const {
        if (!Exists() || !value_->is_boolean()) WrongKind("true or false");
        return value_->template get<bool>();
    }

    std::string String(std::string_view expected = "a string") const {
        if (!Exists() || !value_->is_string()) WrongKind(expected);
        return value_->template get<std::string>();
    }

    // Any finite number.
    double Number() const {
        if (!Exists() || !value_->is_number()) WrongKind("a number");
        const double number = value_->template get<double>();
        if (!std::isfinite(number)) Fail("number out of range");
        return number;
    }

    double Number(double min, double max) const {
        const double number = Number();
        if (number < min || number > max) {
            Fail("must be between " + FormatJsonNumber(min) + " and " + FormatJsonNumber(max) + ", got " +
                 FormatJsonNumber(number));
        }
        return number;
    }

    float Float() const {
        const double number = Number();
        if (std::fabs(number) > std::numeric_limits<float>::max()) Fail("number out of range");
        return static_cast<float>(number);
    }

    // Written as an integer ("2", not "2.0") and within 32 bits.
    std::int32_t Integer() const {
        if (!Exists() || !value_->is_number_integer()) WrongKind("an integer");
        return Fitting(IntegerValue());
    }

    // Any number, cut toward zero, within 32 bits.
    std::int32_t IntegerTowardZero() const {
        if (!Exists() || !value_->is_number()) WrongKind("a number");
        if (value_->is_number_integer()) return Fitting(IntegerValue());
        const auto fitted = detail::FitInt32(std::trunc(value_->template get<double>()));
        if (!fitted) OutOf32Bits();
        return *fitted;
    }

    // Any number without a fraction ("2" or "2.0") between min and max.
    std::int32_t WholeNumber(std::int32_t min, std::int32_t max) const {
        const double number = Number(min, max);
        if (number != std::floor(number)) Fail("expected a whole number, got " + FormatJsonNumber(number));
        return static_cast<std::int32_t>(number);
    }

    // Fails unless the string is one of `choices`; returns its index.
    std::size_t Choice(const std::vector<std::string_view>& choices) const {
        const std::string text = String();
        const auto found = std::find(choices.begin(), choices.end(), text);
        if (found == choices.end()) {
            std::string known;
            for (const std::string_view choice : choices) known += (known.empty() ? "" : ", ") + Quote(choice);
            Fail("unknown value " + Quote(text) + " (expected one of " + known + ")");
        }
        return static_cast<std::size_t>(found - choices.begin());
    }

    const Json& Object() const {
        if (!Exists() || !value_->is_object()) WrongKind("an object");
        return *value_;
    }

    bool Has(std::string_view key) const { return Exists() && value_->is_object() && value_->contains(key); }

    // The member `key` of this object; missing when the object has no such key.
    JsonReader Member(std::string_view key) const {
        const Json& object = Object();
        const auto found = object.find(key);
        return JsonReader(found == object.end() ? nullptr : &*found, JsonPointer(pointer_, key), *problems_);
    }

    // Fails on the first key that is not in `allowed`, listing the known ones.
    void OnlyKeys(const std::vector<std::string_view>& allowed) const {
        for (const auto& [key, item] : Object().items()) {
            if (std::find(allowed.begin(), allowed.end(), key) != allowed.end()) continue;
            std::string known;
            for (const std::string_view name : allowed) known += (known.empty() ? "" : ", ") + std::string(name);
            Member(key).Fail("unknown field " + Quote(key) + " (known here: " + known + ")");
        }
    }

    // The number of elements; `expected` names the kind in the message.
    std::size_t Size(std::string_view expected = "an array") const {
        if (!Exists() || !value_->is_array()) WrongKind(expected);
        return value_->size();
    }

    JsonReader Element(std::size_t index) const {
        return JsonReader(&Value().at(index), JsonPointer(pointer_, index), *problems_);
    }

    // Every element read by `read(JsonReader)`.
    template <class Read>
    auto List(std::string_view expected, Read read) const {
        using T = std::invoke_result_t<Read, const JsonReader&>;
        const std::size_t size = Size(expected);
        std::vector<T> list;
        list.reserve(size);
        for (std::size_t i = 0; i < size; ++i) list.push_back(read(Element(i)));
        return list;
    }

private:
    static const Json& Missing() {
        static const Json nothing;
        return nothing;
    }

    // The integer as written, or nullopt beyond 64 bits' reach of int32.
    std::optional<std::int64_t> IntegerValue() const {
        if (value_->is_number_unsigned()) {
            const auto u = value_->template get<std::uint64_t>();
            if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return std::nullopt;
            return static_cast<std::int64_t>(u);
        }
        return value_->template get<std::int64_t>();
    }

    std::int32_t Fitting(std::optional<std::int64_t> number) const {
        if (!number || *number < std::numeric_limits<std::int32_t>::min() ||
            *number > std::numeric_limits<std::int32_t>::max())
            OutOf32Bits();
        return static_cast<std::int32_t>(*number);
    }

    [[noreturn]] void OutOf32Bits() const { Fail("number " + Text() + " does not fit in a 32-bit integer"); }

    std::string Text() const {
        if (value_->is_number_unsigned()) return std::to_string(value_->template get<std::uint64_t>());
        if (value_->is_number_integer()) return std::to_string(value_->template get<std::int64_t>());
        return FormatJsonNumber(value_->template get<double>());
    }

    const Json* value_;
    std::string pointer_;
    const JsonProblems* problems_;
};

} // namespace eng
