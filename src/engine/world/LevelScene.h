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
#include <functional>
#include <memory>
#include <string>

namespace eng {

class Node;
class Scene;
class SceneLoader;

// Runs on the root of every level built, before the scene goes live: the
// place for a game to add its own components to the root and the points.
using LevelDecorator = std::function<void(Node& root)>;

// Throws AssetError naming the file and the JSON pointer.
std::unique_ptr<Scene> BuildLevelScene(SceneLoader& loader, const std::string& name, const std::string& file,
                                       const LevelDecorator& decorate = {});

// Levels/NAME.tmj as scenes; Levels/NAME.tmx is refused with a clear error.
// Registering again (with a decorator) replaces the earlier registration.
void RegisterLevelFormat(SceneLoader& loader, LevelDecorator decorate = {});

} // namespace eng
