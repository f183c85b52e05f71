/*
 * Reads a tileset from JSON into a table from tile id to name and sprite. Read resolves the atlas
 * first, then checks each tile and looks its sprite up, so a finished set has no tile without a
 * sprite. An empty `pointer` marks a tileset in a file of its own, which must have a tiles array;
 * an embedded one may lack it and gives an empty set.
 */
#include "engine/world/TileSet.h"

#include <filesystem>

#include "engine/Errors.h"
#include "engine/render/SpriteAtlases.h"
#include "engine/render/SpriteField.h"
#include "engine/world/TiledProperties.h"

namespace eng {

std::shared_ptr<const TileSet> TileSet::Read(const nlohmann::json& j, const std::string& file,
                                             const std::string& pointer, SpriteAtlases& atlases) {
    ReadContext ctx(file);
    if (!j.is_object()) detail::WrongKind(ctx, pointer, "a tileset object", j);
    // A tileset file of its own is blamed for itself, not for the maps that use it.
    if (pointer.empty() && !(j.contains("tiles") && j["tiles"].is_array()))
        ctx.Fail("", "a tileset needs a \"tiles\" array (a Tiled tileset of separate images)");
    auto set = std::make_shared<TileSet>();
    set->file_ = file;
    if (j.contains("name")) FieldCodec<std::string>::Read(set->name_, j["name"], ctx, pointer + "/name");
    const TiledProperties setProps(j, ctx, pointer);
    const std::string atlasName = setProps.String("atlas").value_or(kDefaultAtlas);
    const SpriteAtlas* atlas = nullptr;
    // The atlas error is raised again through `ctx`, so the message leads to the tileset that
    // asked for it.
    try {
        atlas = &atlases.Get(atlasName);
    } catch (const AssetError& e) {
        ctx.Fail(pointer, "atlas \"" + atlasName + "\" cannot be loaded: " + e.what());
    }

    if (!j.contains("tiles")) return set;
    const auto& tiles = j["tiles"];
    if (!tiles.is_array()) detail::WrongKind(ctx, pointer + "/tiles", "an array of tiles", tiles);
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        const std::string ptr = pointer + "/tiles/" + std::to_string(i);
        const auto& t = tiles[i];
        if (!t.is_object()) detail::WrongKind(ctx, ptr, "a tile object", t);
        if (!t.contains("id")) ctx.Fail(ptr, "a tile needs an \"id\"");
        Tile tile;
        FieldCodec<int>::Read(tile.id, t["id"], ctx, ptr + "/id");
        if (tile.id < 0) ctx.Fail(ptr + "/id", "a tile id cannot be negative");
        // emplace would keep the first tile and drop the second without a word, so a repeat is
        // refused here.
        if (set->tiles_.contains(tile.id)) ctx.Fail(ptr + "/id", "tile id " + std::to_string(tile.id) + " appears twice");
        const TiledProperties props(t, ctx, ptr);
        auto name = props.String("name");
        if (!name) ctx.Fail(ptr, "tile " + std::to_string(tile.id) + " has no string property \"name\"");
        tile.name = *name;
        std::string spriteName;
        // The property wins over the image; "img/grass.png" gives the sprite name "grass".
        if (auto s = props.String("sprite")) spriteName = *s;
        else if (t.contains("image") && t["image"].is_string())
            spriteName = std::filesystem::path(t["image"].get<std::string>()).stem().string();
        else
            ctx.Fail(ptr, "tile " + std::to_string(tile.id) + " has neither a \"sprite\" property nor an image");
        tile.sprite = atlas->Find(spriteName);
        if (!tile.sprite) ctx.Fail(ptr, "atlas \"" + atlasName + "\" has no sprite \"" + spriteName + "\"");
        set->tiles_.emplace(tile.id, std::move(tile));
    }
    return set;
}

// The pointer stays valid as long as the set does, since map entries do not move; a grid therefore
// holds its sets by shared_ptr.
const Tile* TileSet::Find(int id) const noexcept {
    auto it = tiles_.find(id);
    return it == tiles_.end() ? nullptr : &it->second;
}

} // namespace eng
