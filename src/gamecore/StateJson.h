#pragma once
// The game state records as JSON for the script's `dump`: the records' own
// field names as keys, cells and stacks as arrays, creatures by their fields,
// the battle's field map as an array in its enumeration order.
#include <nlohmann/json.hpp>

struct ZDataPersist;
struct ZDataTemp;

nlohmann::ordered_json PersistToJson(const ZDataPersist& persist);
nlohmann::ordered_json TempToJson(const ZDataTemp& temp);
