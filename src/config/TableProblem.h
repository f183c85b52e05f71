#pragma once
// A problem found by the content checks (CheckTables, CheckSpawnIDs,
// CheckAssetNames): where it is and what is wrong.
#include <string>
#include <vector>

namespace cfg {

struct TableProblem {
    enum class Level {
        Error,   // the game fails or misbehaves with this data
        Warning, // the data loads but some of it can never be used
    };
    Level Severity = Level::Error;
    std::string File;    // "Configs/tbenemy.json", or a level file
    std::string Row;     // "ID 400001", "object 3"; empty for the file as a whole
    std::string Field;   // "Skills[1]", "DropChance[0]"; empty for the row as a whole
    std::string Message;

    // "error: Configs/tbenemy.json: ID 400001: field "Skills[0]": skill 310009 is not a row of ..."
    std::string ToString() const;
};

using TableProblems = std::vector<TableProblem>;

// "ID 400001"
std::string RowOfID(int id);

} // namespace cfg
