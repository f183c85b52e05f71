#pragma once
// A Tiled tileset (embedded in a map or a .tsj file). Each tile's name is its
// string property "name" (what the game shows for the cell); its picture is
// the atlas sprite named by its string property "sprite", or else by the file
// name of its image without the extension. The atlas is the tileset's string
// property "atlas", "SpriteAtlas" when absent.
#include <map>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

namespace eng {

class Sprite;
class SpriteAtlases;

struct Tile {
    int id = 0;           // within its tileset
    std::string name;
    const Sprite* sprite = nullptr;
};

class TileSet {
public:
    // `j` is the tileset object, `file` and `pointer` where it is (for messages).
    // Throws AssetError naming the file and the JSON pointer.
    static std::shared_ptr<const TileSet> Read(const nlohmann::json& j, const std::string& file,
                                               const std::string& pointer, SpriteAtlases& atlases);

    const std::string& Name() const noexcept { return name_; }
    const std::string& File() const noexcept { return file_; }
    const Tile* Find(int id) const noexcept;
    std::size_t Size() const noexcept { return tiles_.size(); }

private:
    std::string name_, file_;
    std::map<int, Tile> tiles_;
};

} // namespace eng
