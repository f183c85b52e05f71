/*
 * Builds the debug line of a row in one growing string. The constructor opens it with the ID, each
 * Add turns its value into text and passes it to Raw, and Finish returns the closed line. Calls
 * chain, and fields appear in call order.
 */
#include "config/RecordText.h"

namespace cfg {
namespace {

// Calls format once per element; an empty list gives "[]". Nested lists work by passing IntList as
// the format.
template <class T, class Format>
std::string Join(const std::vector<T>& list, Format format) {
    std::string text = "[";
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (i > 0) text += ',';
        text += format(list[i]);
    }
    return text + "]";
}

std::string IntList(const std::vector<std::int32_t>& list) {
    return Join(list, [](std::int32_t v) { return std::to_string(v); });
}

} // namespace

RecordText::RecordText(std::int32_t id) : text_("{ ID:" + std::to_string(id)) {}

// The comma can come first because the constructor has already written the ID.
RecordText& RecordText::Raw(std::string_view name, const std::string& value) {
    text_ += ',';
    text_ += name;
    text_ += ':';
    text_ += value;
    return *this;
}

RecordText& RecordText::Add(std::string_view name, std::int32_t value) { return Raw(name, std::to_string(value)); }
RecordText& RecordText::Add(std::string_view name, bool value) { return Raw(name, value ? "True" : "False"); }
RecordText& RecordText::Add(std::string_view name, const std::string& value) { return Raw(name, value); }
RecordText& RecordText::Add(std::string_view name, const std::vector<std::int32_t>& value) {
    return Raw(name, IntList(value));
}
RecordText& RecordText::Add(std::string_view name, const std::vector<std::string>& value) {
    return Raw(name, Join(value, [](const std::string& s) { return s; }));
}
RecordText& RecordText::Add(std::string_view name, const std::vector<std::vector<std::int32_t>>& value) {
    return Raw(name, Join(value, IntList));
}

// Closes a copy, so text_ itself stays open.
std::string RecordText::Finish() const { return text_ + ",}"; }

} // namespace cfg
