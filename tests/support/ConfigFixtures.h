#pragma once
// Builds configuration tables for tests: from small in-memory documents, or
// from the files shipped under assets/StreamingAssets/Configs.
#include <map>
#include <string>
#include <string_view>

#include "config/Tables.h"

namespace dktest {

// Tables from the given documents by table key; a key not given is an empty table.
cfg::Tables TablesFrom(const std::map<std::string, cfg::ConfigDocument, std::less<>>& docs);

// The parsed shipped file "Configs/<key>.json"; a missing or unparsable file fails the test run.
cfg::ConfigDocument ShippedTable(std::string_view key);

cfg::Tables ShippedTables();

} // namespace dktest
