/*
 * Reads typed fields from one JSON row and turns the JSON reader's problems into
 * ConfigFormatError. FieldReader hands a call to the member reader for the key; when a value does
 * not fit, TableProblems::Error receives its pointer and builds the exception, deriving the field
 * name through FieldOfPointer. Row index and ID stay unset, because the row does not know its
 * place in the file.
 */
#include "config/FieldReader.h"

#include "config/ConfigFormatError.h"

namespace cfg {
namespace {

using Reader = eng::JsonReader<ConfigDocument>;

// "/Effect/3" -> "Effect[3]"; the first token is the key, the rest are list indices.
std::string FieldOfPointer(const std::string& pointer) {
    std::string field;
    std::size_t depth = 0;
    for (std::size_t at = 0; at < pointer.size();) {
        // Without another slash find gives npos, and min turns that into the end of the text. For
        // "/DropChance/1/0" the tokens end at 11, 13 and 15, giving DropChance[1][0].
        const std::size_t end = std::min(pointer.find('/', at + 1), pointer.size());
        std::string token;
        for (std::size_t i = at + 1; i < end; ++i) {
            if (pointer[i] == '~' && i + 1 < end) {
                // "~1" stands for a slash and "~0" for a tilde. Taking both characters in one step
                // makes "~01" come out as "~1", not as a slash.
                token += pointer[++i] == '1' ? '/' : '~';
            } else {
                token += pointer[i];
            }
        }
        field += depth++ == 0 ? token : "[" + token + "]";
        at = end;
    }
    return field;
}

std::int32_t Number(const Reader& value) { return value.IntegerTowardZero(); }

} // namespace

std::exception_ptr TableProblems::Error(const std::string& pointer, const std::string& what) const {
    return std::make_exception_ptr(
        ConfigFormatError(ConfigPlace{file_, std::nullopt, std::nullopt, FieldOfPointer(pointer), pointer}, what));
}

// problems_ is declared before row_ and so exists when row_ is given it; swapping the two members
// would break this.
FieldReader::FieldReader(const ConfigDocument& row, std::string file) : problems_(std::move(file)), row_(row, problems_) {
    row_.Object();
}

void FieldReader::Reject(std::string_view key, std::string problem) const {
    row_.Member(key).Fail(problem);
}

std::int32_t FieldReader::Int(std::string_view key) const {
    return row_.Member(key).IntegerTowardZero();
}

std::string FieldReader::String(std::string_view key) const {
    return row_.Member(key).String();
}

bool FieldReader::Bool(std::string_view key) const {
    return row_.Member(key).Bool();
}

std::vector<std::int32_t> FieldReader::IntList(std::string_view key) const {
    return row_.Member(key).List("an array of numbers", Number);
}

std::vector<std::string> FieldReader::StringList(std::string_view key) const {
    return row_.Member(key).List("an array of strings", [](const Reader& value) { return value.String(); });
}

std::vector<std::vector<std::int32_t>> FieldReader::IntListList(std::string_view key) const {
    return row_.Member(key).List("an array of number arrays",
                                 [](const Reader& inner) { return inner.List("an array of numbers", Number); });
}

} // namespace cfg
