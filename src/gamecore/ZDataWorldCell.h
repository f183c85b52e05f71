#pragma once
// One cell of the adventure's world map.
#include <cstdint>
#include <vector>

#include "gamecore/OrderedMap.h"
#include "gamecore/Types.h"
#include "gamecore/ZEnums.h"

struct ZDataWorldCell {
    Int2 Cell;                                    // coordinates; also its key in the map
    ZEnumWorldCellType CType = ZEnumWorldCellType::None;
    std::vector<Int2> Connected;                  // onward cells only (one-way)
    std::int32_t BindScene = 100001;              // level scene loaded on arrival
};

// World map keyed by cell, in the order of OrderedMap.
using WorldCellMap = OrderedMap<Int2, ZDataWorldCell>;
