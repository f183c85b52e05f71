#pragma once
// Reads the fields of one row object under the table files' kind rules:
//   int    any JSON number, truncated toward zero; outside 32 bits is an error
//   string a JSON string (null is not a string)
//   bool   true or false
//   lists  an array whose every element has the element kind
// A missing key counts as a value of the wrong kind; nothing is coerced and
// no field has a default. Every failure raises ConfigFormatError naming the
// field (with list indices) and what was found.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "config/ConfigDocument.h"

namespace cfg {

class FieldReader {
public:
    // `file` names the table file in messages; a row that is not an object fails here.
    FieldReader(const ConfigDocument& row, std::string file);

    std::int32_t Int(std::string_view key) const;
    std::string String(std::string_view key) const;
    bool Bool(std::string_view key) const;
    std::vector<std::int32_t> IntList(std::string_view key) const;
    std::vector<std::string> StringList(std::string_view key) const;
    std::vector<std::vector<std::int32_t>> IntListList(std::string_view key) const;

    // Rejects a value that has the right kind but cannot be used.
    [[noreturn]] void Reject(std::string_view key, std::string problem) const;

private:
    const ConfigDocument* Find(std::string_view key) const;
    std::int32_t Number(const ConfigDocument* value, const std::string& field, const std::string& pointer) const;
    [[noreturn]] void Fail(std::string field, std::string pointer, std::string problem) const;

    const ConfigDocument& row_;
    std::string file_;
};

// eng::JsonKind, or "nothing (the field is missing)" for nullptr.
std::string DescribeKind(const ConfigDocument* value);

} // namespace cfg
