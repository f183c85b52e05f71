#pragma once
// Description texts of enumeration values; the world map uses a cell type's
// description as its sprite name.
#include <string>

#include "gamecore/ZEnums.h"

namespace EnumExtension {
// The declared description, or the value's name when it has none.
std::string GetDes(ZEnumWorldCellType value);
} // namespace EnumExtension
