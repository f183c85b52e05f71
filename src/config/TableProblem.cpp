/*
 * Formats a problem as one line; an empty Row or Field is left out together with its separator,
 * giving "error: file: message".
 */
#include "config/TableProblem.h"

namespace cfg {

std::string TableProblem::ToString() const {
    std::string text = Severity == Level::Error ? "error: " : "warning: ";
    text += File;
    if (!Row.empty()) text += ": " + Row;
    if (!Field.empty()) text += ": field \"" + Field + "\"";
    return text + ": " + Message;
}

std::string RowOfID(int id) { return "ID " + std::to_string(id); }

} // namespace cfg
