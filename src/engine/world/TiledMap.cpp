/*
 * Reads a JSON tile map into layers whose cells already point at their tiles. TiledMap::Read
 * checks the map's kind and size first, then loads the tilesets, and only then the layers, because
 * each cell is resolved to a tile while its layer is read. The helpers take a JSON pointer along
 * with each value, so an error can name the exact place. Fail ends the read, so later lines build
 * on earlier checks. Rows are turned over on the way: the file counts from the top, the grid from
 * the bottom.
 */
#include "engine/world/TiledMap.h"

#include <algorithm>
#include <filesystem>
#include <memory>

#include "engine/Errors.h"
#include "engine/core/Log.h"
#include "engine/io/Assets.h"
#include "engine/serial/SceneLoader.h"

namespace eng {
namespace {

using json = nlohmann::json;

// The top four bits are not part of the gid. Three carry flips; the fourth is cleared and
// otherwise ignored. 0x80000005 is gid 5 flipped in x.
constexpr std::uint32_t kFlipBits = 0xF0000000u;
constexpr std::uint32_t kFlipX = 0x80000000u, kFlipY = 0x40000000u, kFlipDiagonal = 0x20000000u;
// 4,194,304 cells; a map of 2048 x 2048 just fits.
constexpr long long kMaxCells = 1 << 22;
constexpr int kMaxTilePixels = 4096;
constexpr std::size_t kMaxLayers = 64;

// A tile's gid is `firstGid` plus its id within the set.
struct TilesetRef {
    std::uint32_t firstGid;
    std::shared_ptr<const TileSet> set;
};

int PositiveInt(const json& obj, const char* key, ReadContext& ctx, const std::string& ptr) {
    if (!obj.contains(key)) ctx.Fail(ptr, std::string("missing \"") + key + "\"");
    int v = 0;
    FieldCodec<int>::Read(v, obj[key], ctx, ptr + "/" + key);
    if (v <= 0) ctx.Fail(ptr + "/" + key, "expected a whole number above 0");
    return v;
}

// Only an absent key gives `otherwise`; a present one must pass the codec.
float OptionalNumber(const json& obj, const char* key, float otherwise, ReadContext& ctx, const std::string& ptr) {
    if (!obj.contains(key)) return otherwise;
    float v = 0;
    FieldCodec<float>::Read(v, obj[key], ctx, ptr + "/" + key);
    return v;
}

// An absent key and an empty string look the same to the caller.
std::string OptionalString(const json& obj, const char* key, ReadContext& ctx, const std::string& ptr) {
    std::string v;
    if (obj.contains(key)) FieldCodec<std::string>::Read(v, obj[key], ctx, ptr + "/" + key);
    return v;
}

// "#RRGGBB" or "#AARRGGBB", as Tiled writes colours.
Color4 TiledColor(const std::string& text, ReadContext& ctx, const std::string& ptr) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') ctx.Fail(ptr, "expected a colour \"#RRGGBB\" or \"#AARRGGBB\"");
    // Moves alpha from the front to the back: "#80FF0000" becomes "#FF000080".
    const std::string rgba = text.size() == 9 ? "#" + text.substr(3) + text.substr(1, 2) : text;
    Color4 c;
    if (!ParseHexColor(rgba, c)) ctx.Fail(ptr, "expected a colour \"#RRGGBB\" or \"#AARRGGBB\"");
    return c;
}

// A path next to `file`; "../" may step up but not out of the assets folder.
std::string Beside(const std::string& file, const std::string& relative, ReadContext& ctx, const std::string& ptr) {
    // Works on the text alone. From "Levels/a.tmj", "../Tiles/t.tsj" becomes "Tiles/t.tsj"; one
    // more "../" would leave ".." at the front, which is refused.
    const auto joined = (std::filesystem::path(file).parent_path() / relative).lexically_normal();
    if (std::filesystem::path(relative).is_absolute() || joined.empty() || *joined.begin() == "..")
        ctx.Fail(ptr, "\"" + relative + "\" lies outside the assets folder");
    return joined.generic_string();
}

std::vector<TilesetRef> ReadTilesets(const json& doc, SceneLoader& loader, SpriteAtlases& atlases, ReadContext& ctx) {
    std::vector<TilesetRef> sets;
    // Without tilesets a map can still be read if its cells are all empty.
    if (!doc.contains("tilesets")) return sets;
    const json& list = doc["tilesets"];
    if (!list.is_array()) detail::WrongKind(ctx, "/tilesets", "an array of tilesets", list);
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string ptr = "/tilesets/" + std::to_string(i);
        const json& t = list[i];
        if (!t.is_object()) detail::WrongKind(ctx, ptr, "a tileset object", t);
        const int firstGid = PositiveInt(t, "firstgid", ctx, ptr);
        std::shared_ptr<const TileSet> set;
        if (t.contains("source")) {
            std::string source;
            FieldCodec<std::string>::Read(source, t["source"], ctx, ptr + "/source");
            const std::string path = Beside(ctx.File(), source, ctx, ptr + "/source");
            if (std::filesystem::path(path).extension() == ".tsx")
                ctx.Fail(ptr + "/source", "XML tilesets (.tsx) are not supported; save the tileset as JSON (.tsj)");
            if (!Assets().Exists(path)) ctx.Fail(ptr + "/source", "tileset file \"" + path + "\" not found");
            // The empty pointer makes errors name the tileset file and places within it, not the
            // map.
            set = TileSet::Read(loader.Json(path), path, "", atlases);
        } else {
            set = TileSet::Read(t, ctx.File(), ptr, atlases);
        }
        sets.push_back({static_cast<std::uint32_t>(firstGid), std::move(set)});
    }
    // Lookup takes the last set that starts at or below a gid, which needs them in rising order.
    std::sort(sets.begin(), sets.end(), [](const TilesetRef& a, const TilesetRef& b) { return a.firstGid < b.firstGid; });
    return sets;
}

// Sets starting at 1 and 101 split the gids: 105 belongs to the second and is its id 4. A gid
// below the first set has no owner and fails, like an id the set lacks.
TileCell Lookup(std::uint32_t raw, const std::vector<TilesetRef>& sets, ReadContext& ctx, const std::string& ptr) {
    TileCell cell;
    const std::uint32_t gid = raw & ~kFlipBits;
    // 0 is an empty cell, whatever flip bits come with it.
    if (gid == 0) return cell;
    const TilesetRef* owner = nullptr;
    for (const auto& s : sets)
        if (s.firstGid <= gid) owner = &s;
    // With the top bits cleared the gid is below 2^28, so the cast to int cannot overflow.
    if (owner) cell.tile = owner->set->Find(static_cast<int>(gid - owner->firstGid));
    if (!cell.tile) ctx.Fail(ptr, "unknown tile gid " + std::to_string(gid) + " (no tileset has it)");
    cell.flips = static_cast<std::uint8_t>(((raw & kFlipX) ? TileCell::kFlipX : 0) | ((raw & kFlipY) ? TileCell::kFlipY : 0) |
                                           ((raw & kFlipDiagonal) ? TileCell::kFlipDiagonal : 0));
    return cell;
}

TiledTileLayer ReadTileLayer(const json& j, const TiledMap& map, const std::vector<TilesetRef>& sets, ReadContext& ctx,
                             const std::string& ptr) {
    TiledTileLayer layer;
    layer.pointer = ptr;
    layer.name = OptionalString(j, "name", ctx, ptr);
    // Chunks and encodings are refused before the data is looked at, so the message tells the
    // level maker what to change instead of complaining about the array.
    if (j.contains("chunks")) ctx.Fail(ptr + "/chunks", "infinite maps are not supported");
    if (j.contains("compression") && !(j["compression"].is_string() && j["compression"].get<std::string>().empty()))
        ctx.Fail(ptr + "/compression", "compressed layer data is not supported; set the map's tile layer format to CSV");
    if (j.contains("encoding") && j["encoding"] != "csv")
        ctx.Fail(ptr + "/encoding", "encoded (base64) layer data is not supported; set the map's tile layer format to CSV");
    if (PositiveInt(j, "width", ctx, ptr) != map.width || PositiveInt(j, "height", ctx, ptr) != map.height)
        ctx.Fail(ptr, "the layer's size differs from the map's (" + std::to_string(map.width) + " x " +
                          std::to_string(map.height) + ")");
    if (!j.contains("data") || !j["data"].is_array()) ctx.Fail(ptr + "/data", "a tile layer needs a \"data\" array");
    const json& data = j["data"];
    const std::size_t count = static_cast<std::size_t>(map.width) * static_cast<std::size_t>(map.height);
    // The loop below indexes both arrays up to this count, so it must match exactly.
    if (data.size() != count)
        ctx.Fail(ptr + "/data", "expected " + std::to_string(count) + " tiles, found " + std::to_string(data.size()));

    layer.grid.width = map.width;
    layer.grid.height = map.height;
    layer.grid.cells.resize(count);
    // Each layer keeps all the sets, even ones it does not use; its tile pointers are valid only
    // while their sets live.
    for (const auto& s : sets) layer.grid.tilesets.push_back(s.set);
    for (std::size_t i = 0; i < count; ++i) {
        const std::string cellPtr = ptr + "/data/" + std::to_string(i);
        const json& v = data[i];
        if (!v.is_number_unsigned() && !(v.is_number_integer() && v.get<std::int64_t>() >= 0))
            ctx.Fail(cellPtr, "expected a tile gid (a whole number of 0 or more)");
        // Compared in 64 bits before narrowing; 4294967296 would otherwise wrap to 0 and read as
        // an empty cell.
        if (v.get<std::uint64_t>() > 0xFFFFFFFFu) ctx.Fail(cellPtr, "a tile gid has 32 bits");
        const int col = static_cast<int>(i % static_cast<std::size_t>(map.width));
        const int row = static_cast<int>(i / static_cast<std::size_t>(map.width)); // Tiled rows run down
        // In a map 10 cells high, the first file row lands in grid row 9.
        layer.grid.cells[static_cast<std::size_t>(map.height - 1 - row) * static_cast<std::size_t>(map.width) +
                         static_cast<std::size_t>(col)] = Lookup(static_cast<std::uint32_t>(v.get<std::uint64_t>()), sets, ctx, cellPtr);
    }
    layer.offset = {OptionalNumber(j, "offsetx", 0, ctx, ptr), OptionalNumber(j, "offsety", 0, ctx, ptr)};
    // Only a JSON false hides the layer; an absent key or another value shows it.
    layer.visible = !j.contains("visible") || j["visible"] != false;
    layer.tint = j.contains("tintcolor") ? TiledColor(OptionalString(j, "tintcolor", ctx, ptr), ctx, ptr + "/tintcolor") : Color4{};
    // Opacity scales the tint's alpha: 0.5 of an alpha of 0.5 leaves 0.25. Opacity 0 makes TileMap
    // draw nothing.
    layer.tint.a *= std::clamp(OptionalNumber(j, "opacity", 1, ctx, ptr), 0.0f, 1.0f);
    layer.properties = TiledProperties(j, ctx, ptr);
    return layer;
}

TiledObject ReadObject(const json& j, ReadContext& ctx, const std::string& ptr) {
    if (!j.is_object()) detail::WrongKind(ctx, ptr, "an object", j);
    TiledObject o;
    o.pointer = ptr;
    o.name = OptionalString(j, "name", ctx, ptr);
    // A "class" key wins over "type" even when it is empty.
    o.className = j.contains("class") ? OptionalString(j, "class", ctx, ptr) : OptionalString(j, "type", ctx, ptr);
    // Checked apart because OptionalNumber would turn a missing coordinate into 0.
    if (!j.contains("x") || !j.contains("y")) ctx.Fail(ptr, "an object needs \"x\" and \"y\"");
    const float x = OptionalNumber(j, "x", 0, ctx, ptr), y = OptionalNumber(j, "y", 0, ctx, ptr);
    const float w = OptionalNumber(j, "width", 0, ctx, ptr), h = OptionalNumber(j, "height", 0, ctx, ptr);
    const bool isPoint = j.contains("point") && j["point"] == true;
    const bool isPath = j.contains("polygon") || j.contains("polyline");
    // Shapes with an area give their centre. At (64, 64) and 32 x 32, a rectangle gives (80, 80)
    // and a tile object (80, 48); points and paths keep their own x and y.
    if (isPoint || isPath) o.position = {x, y};
    else if (j.contains("gid")) o.position = {x + w * 0.5f, y - h * 0.5f}; // tile objects hang from their bottom-left
    else o.position = {x + w * 0.5f, y + h * 0.5f};
    o.properties = TiledProperties(j, ctx, ptr);
    return o;
}

TiledObjectLayer ReadObjectLayer(const json& j, ReadContext& ctx, const std::string& ptr) {
    TiledObjectLayer layer;
    layer.pointer = ptr;
    layer.name = OptionalString(j, "name", ctx, ptr);
    layer.offset = {OptionalNumber(j, "offsetx", 0, ctx, ptr), OptionalNumber(j, "offsety", 0, ctx, ptr)};
    // A layer without objects is accepted here; the level builder refuses it if it is "Points".
    if (!j.contains("objects")) return layer;
    const json& list = j["objects"];
    if (!list.is_array()) detail::WrongKind(ctx, ptr + "/objects", "an array of objects", list);
    for (std::size_t i = 0; i < list.size(); ++i)
        layer.objects.push_back(ReadObject(list[i], ctx, ptr + "/objects/" + std::to_string(i)));
    return layer;
}

} // namespace

TiledMap TiledMap::Read(SceneLoader& loader, SpriteAtlases& atlases, const std::string& file) {
    const json& doc = loader.Json(file);
    ReadContext ctx(file);
    if (!doc.is_object()) detail::WrongKind(ctx, "", "a Tiled map object", doc);
    // A missing type passes, but a missing orientation does not.
    if (doc.contains("type") && doc["type"] != "map") ctx.Fail("/type", "this is not a Tiled map (type is not \"map\")");
    const std::string orientation = OptionalString(doc, "orientation", ctx, "");
    if (orientation != "orthogonal")
        ctx.Fail("/orientation", "only orthogonal maps are supported" +
                                     (orientation.empty() ? std::string() : " (this one is " + orientation + ")"));
    if (doc.contains("infinite") && doc["infinite"] != false)
        ctx.Fail("/infinite", "infinite maps are not supported; turn \"Infinite\" off in the map's properties");

    TiledMap map;
    map.file = file;
    map.width = PositiveInt(doc, "width", ctx, "");
    map.height = PositiveInt(doc, "height", ctx, "");
    // Widened first, since the product of two ints could overflow before the comparison.
    if (static_cast<long long>(map.width) * map.height > kMaxCells)
        ctx.Fail("", "the map is too large (" + std::to_string(map.width) + " x " + std::to_string(map.height) + " cells)");
    map.tileWidth = PositiveInt(doc, "tilewidth", ctx, "");
    map.tileHeight = PositiveInt(doc, "tileheight", ctx, "");
    // Pixel sizes multiply with cell counts: keep every product in range.
    if (map.tileWidth > kMaxTilePixels || map.tileHeight > kMaxTilePixels)
        ctx.Fail("", "tiles of " + std::to_string(map.tileWidth) + " x " + std::to_string(map.tileHeight) +
                         " px are too large (at most " + std::to_string(kMaxTilePixels) + " px a side)");
    map.properties = TiledProperties(doc, ctx, "");
    const auto sets = ReadTilesets(doc, loader, atlases, ctx);

    if (!doc.contains("layers") || !doc["layers"].is_array()) ctx.Fail("/layers", "a map needs a \"layers\" array");
    const json& layers = doc["layers"];
    if (layers.size() > kMaxLayers)
        ctx.Fail("/layers", "a map may have at most " + std::to_string(kMaxLayers) + " layers");
    // Tile and object layers go into separate lists, each in file order, so an object layer
    // between two tile layers does not change their indexes. Pointers use the position in the
    // file's own list.
    for (std::size_t i = 0; i < layers.size(); ++i) {
        const std::string ptr = "/layers/" + std::to_string(i);
        const json& layer = layers[i];
        if (!layer.is_object()) detail::WrongKind(ctx, ptr, "a layer object", layer);
        // A layer without a type gives an empty string and ends in the last branch as an error.
        const std::string type = OptionalString(layer, "type", ctx, ptr);
        if (type == "tilelayer") map.tileLayers.push_back(ReadTileLayer(layer, map, sets, ctx, ptr));
        else if (type == "objectgroup") map.objectLayers.push_back(ReadObjectLayer(layer, ctx, ptr));
        else if (type == "imagelayer") Log::Warning(file + ": " + ptr + ": image layers are not drawn; skipped");
        else if (type == "group") ctx.Fail(ptr + "/type", "group layers are not supported; move their layers to the top level");
        else ctx.Fail(ptr + "/type", "unknown layer type \"" + type + "\"");
    }
    return map;
}

} // namespace eng
