#pragma once
// Small lookups the battle window's parts share: game state, tables, sounds,
// atlas sprites and the battle map.
#include <string>

#include "battle/BattleRange.h"
#include "config/Tables.h"
#include "gamecore/Types.h"
#include "gamecore/ZDataPersist.h"
#include "gamecore/ZDataTemp.h"
#include "engine/world/GridCell.h"

namespace eng {
class Sprite;
class TileMap;
}

namespace BattleWindowShared {

ZDataPersist& Persist();
ZDataTemp& Temp();
const cfg::Tables& Config();
// Plays a sound with no bound node, no loop and pitch 1.
void Sound(const std::string& clip);
// A sprite of the preloaded atlas "SpriteAtlas"; a missing name raises an error.
const eng::Sprite& AtlasSprite(const std::string& name);
// The live battle map, or null when no battle scene is loaded.
eng::TileMap* Walkable();
inline eng::GridCell ToGrid(Int3 cell) { return {cell.x, cell.y}; }
// The battle manager's range display, when there is a battle manager.
void ShowRange(const RangeRequest& request);
// Hides the range display.
void ClearRange();

} // namespace BattleWindowShared
