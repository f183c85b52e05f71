#include "framework/EnumExtension.h"

namespace EnumExtension {

std::string GetDes(ZEnumWorldCellType value) {
    switch (value) {
    case ZEnumWorldCellType::None: return "None";
    case ZEnumWorldCellType::Bonfire: return "cellBonfire";
    case ZEnumWorldCellType::Enemy: return "cellEnemy";
    case ZEnumWorldCellType::EnemyElite: return "cellEnemyElite";
    case ZEnumWorldCellType::EnemyBoss: return "cellEnemyBoss";
    case ZEnumWorldCellType::Event: return "cellEnemyEvent";
    case ZEnumWorldCellType::Shop: return "Shop";
    }
    // A value outside the declared members has no name of its own.
    return std::to_string(static_cast<int>(value));
}

} // namespace EnumExtension
