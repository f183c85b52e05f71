#pragma once
// The parsed form of a table file. Ordered, so that a root object gives its
// rows in file order; callers must parse with nlohmann::ordered_json.
#include <nlohmann/json.hpp>

namespace cfg {
using ConfigDocument = nlohmann::ordered_json;
} // namespace cfg
