#pragma once
// Debug text of a row: "{ ID:5,Name:x,Skills:[1,2],}". Integers in decimal,
// booleans as True/False, strings as they are, lists as "[a,b]" (inner lists
// of a list of lists the same way: "[[1,2],[3,4]]").
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace cfg {

class RecordText {
public:
    explicit RecordText(std::int32_t id);

    RecordText& Add(std::string_view name, std::int32_t value);
    RecordText& Add(std::string_view name, bool value);
    RecordText& Add(std::string_view name, const std::string& value);
    RecordText& Add(std::string_view name, const char* value) = delete; // would pick the bool overload
    RecordText& Add(std::string_view name, const std::vector<std::int32_t>& value);
    RecordText& Add(std::string_view name, const std::vector<std::string>& value);
    RecordText& Add(std::string_view name, const std::vector<std::vector<std::int32_t>>& value);

    std::string Finish() const;

private:
    RecordText& Raw(std::string_view name, const std::string& value);
    std::string text_;
};

} // namespace cfg
