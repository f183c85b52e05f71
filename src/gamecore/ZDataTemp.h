#pragma once
// Selections and view state of the current screen. No rule depends on it
// beyond that screen; a new game replaces it.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "gamecore/OrderedMap.h"
#include "gamecore/ZConfigDialogue.h"
#include "gamecore/Types.h"


// Cells of the current range display, in discovery order.
using CellSet = OrderedSet<Int3>;

struct ZDataTemp {
    std::optional<std::string> DFileOld;  // reserved for dialogue
    std::optional<std::map<std::int32_t, std::vector<ZConfigDialogue>>> DFileData; // reserved; not created
    std::function<void()> DialogueCallBack; // reserved for dialogue
    OrderedMap<std::int32_t, Vec3> PortraitOffset; // reserved
    CellSet ActionCells;       // only added to and cleared
    std::int32_t ActionID = 0; // 0 = move, else the armed skill or bag item ID
    std::int32_t ListIndex = -1; // kitchen list selection; -1 = none
    std::int32_t ListType = 0;   // 0 = dishes, 1 = bag items
    std::int32_t ListPage = 0;
    Int2 WorldCellSel;
    bool IsDay = false;
};
