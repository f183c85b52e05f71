#pragma once
// The game state records as JSON for the script's `dump`: the records' own
// field names as keys, cells and stacks as arrays, creatures by their fields,
// the battle's field map as an array in its enumeration order.
#include <nlohmann/json.hpp>

struct ZDataPersist;
struct ZDataTemp;

// J: nlohmann::json for the dump (keys sorted) or nlohmann::ordered_json for
// the save (keys in field order), each built as such rather than copied over.
template <class J>
J PersistToJson(const ZDataPersist& persist);
nlohmann::json TempToJson(const ZDataTemp& temp);
