#pragma once
// Battle levels: a Tiled map Levels/NAME.tmj becomes the scene NAME.
//
//   NAME                 LevelInfo (RoundLimit from the map property, 14 when absent)
//     <tile layer>...    one node per tile layer, in file order, each with a TileMap
//       Points           below "Walkable": the object layer "Points"
//         <object>...    one node per object, in file order, with a SpawnPoint
//           Marker       a SpriteRenderer showing the slot (green: hero, red: enemy)
//     PreviewCamera      a fallback camera framing the map (draws only when no
//                        other camera is enabled)
//
// One map pixel is 1 / tileheight world units, so a cell is one unit high;
// map y runs down, world y up, and the map's bottom-left corner is the origin.
// docs/levels.md is the guide for level makers.
#include <memory>
#include <string>

namespace eng {

class Scene;
class SceneLoader;

// Throws AssetError naming the file and the JSON pointer.
std::unique_ptr<Scene> BuildLevelScene(SceneLoader& loader, const std::string& name, const std::string& file);

// Levels/NAME.tmj as scenes; Levels/NAME.tmx is refused with a clear error.
void RegisterLevelFormat(SceneLoader& loader);

} // namespace eng
