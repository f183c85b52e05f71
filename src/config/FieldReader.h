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
#include "engine/serial/JsonReader.h"

namespace cfg {

// Problems of one table file as ConfigFormatError, the field named from the
// pointer ("/DropChance/1/0" is the field DropChance[1][0]).
class TableProblems final : public eng::JsonProblems {
public:
    explicit TableProblems(std::string file) : file_(std::move(file)) {}
    std::exception_ptr Error(const std::string& pointer, const std::string& what) const override;

private:
    std::string file_;
};

class FieldReader {
public:
    // `file` names the table file in messages; a row that is not an object fails here.
    FieldReader(const ConfigDocument& row, std::string file);
    FieldReader(const FieldReader&) = delete; // the reader points at problems_
    FieldReader& operator=(const FieldReader&) = delete;

    std::int32_t Int(std::string_view key) const;
    std::string String(std::string_view key) const;
    bool Bool(std::string_view key) const;
    std::vector<std::int32_t> IntList(std::string_view key) const;
    std::vector<std::string> StringList(std::string_view key) const;
    std::vector<std::vector<std::int32_t>> IntListList(std::string_view key) const;

    // Rejects a value that has the right kind but cannot be used.
    [[noreturn]] void Reject(std::string_view key, std::string problem) const;

private:
    TableProblems problems_;
    eng::JsonReader<ConfigDocument> row_;
};

} // namespace cfg
