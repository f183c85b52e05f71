#pragma once
// A Tiled JSON map (.tmj) read and checked, before it becomes nodes. Supported:
// orthogonal, finite maps with CSV/array layer data, tilesets embedded or in
// .tsj files, tile layers and object layers. Everything else is an AssetError
// naming the file and the JSON pointer; image layers are skipped with a warning.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/world/TileGrid.h"
#include "engine/world/TiledProperties.h"

namespace eng {

class SceneLoader;
class SpriteAtlases;

struct TiledTileLayer {
    std::string name, pointer;
    TileGrid grid;
    Vec2 offset;    // map pixels, y down
    Color4 tint;    // tint colour times opacity
    bool visible = true;
    TiledProperties properties;
};

struct TiledObject {
    std::string name, className, pointer;
    // The object's centre (a point object: the point itself), map pixels, y down.
    Vec2 position;
    TiledProperties properties;
};

struct TiledObjectLayer {
    std::string name, pointer;
    Vec2 offset; // map pixels, y down
    std::vector<TiledObject> objects;
};

struct TiledMap {
    std::string file;
    int width = 0, height = 0;          // cells
    int tileWidth = 0, tileHeight = 0;  // map pixels
    TiledProperties properties;
    std::vector<TiledTileLayer> tileLayers;     // in file order
    std::vector<TiledObjectLayer> objectLayers; // in file order

    // `file` is the asset path ("Levels/100001.tmj").
    static TiledMap Read(SceneLoader& loader, SpriteAtlases& atlases, const std::string& file);
};

} // namespace eng
