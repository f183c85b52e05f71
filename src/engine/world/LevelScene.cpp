/*
 * Turns a parsed tile map into a scene of nodes. BuildLevelScene reads the map, hands it to
 * LevelBuilder, lets the decorator add to the finished root and moves that root into a new Scene.
 * The builder checks the required layers and the spawn cells before it makes a node, then adds the
 * tile layers, the spawn points and a preview camera. Errors leave through the shared ReadContext,
 * and the code relies on Fail not returning.
 */
#include "engine/world/LevelScene.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/Errors.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/SpriteField.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/NodeFactory.h"
#include "engine/scene/Scene.h"
#include "engine/serial/SceneLoader.h"
#include "engine/world/LevelInfo.h"
#include "engine/world/SpawnPoint.h"
#include "engine/world/TileMap.h"
#include "engine/world/TiledMap.h"

namespace eng {
namespace {

constexpr const char* kWalkable = "Walkable";
constexpr const char* kPoints = "Points";
// The layer's index is added to this: the third tile layer gets -98, and the last of 64, the most
// a map may have, gets -37, still below 0.
constexpr int kTileLayerOrderBase = -100; // below sprites (order 0) unless a layer says otherwise

template <class T>
T& Add(Node& node) {
    T& c = node.AddComponent<T>();
    c.SetTypeName(T::kTypeName);
    return c;
}

// Returns a reference into `layers`, which lets Build tell layers apart by address. Both a missing
// and a repeated name fail, so the choice never depends on file order.
template <class Layer>
const Layer& FindOnly(const std::vector<Layer>& layers, const char* name, const char* kind, ReadContext& ctx) {
    const Layer* found = nullptr;
    for (const Layer& l : layers) {
        if (l.name != name) continue;
        if (found) ctx.Fail(l.pointer + "/name", std::string("a second ") + kind + " named \"" + name + "\"");
        found = &l;
    }
    const char* article = std::string_view("aeiou").find(kind[0]) == std::string_view::npos ? "a " : "an ";
    if (!found) ctx.Fail("/layers", std::string("a level needs ") + article + kind + " named \"" + name + "\"");
    return *found;
}

class LevelBuilder {
public:
    // Both references must outlive the builder. TiledMap::Read refuses a tile height of 0, so the
    // division is defined; a height of 64 makes one pixel 1/64 unit.
    LevelBuilder(const TiledMap& map, ReadContext& ctx)
        : map_(map), ctx_(ctx), unitsPerPixel_(1.0f / static_cast<float>(map.tileHeight)) {}

    std::unique_ptr<Node> Build(const std::string& name) {
        const TiledTileLayer& walkable = FindOnly(map_.tileLayers, kWalkable, "tile layer", ctx_);
        const TiledObjectLayer& points = FindOnly(map_.objectLayers, kPoints, "object layer", ctx_);
        if (std::none_of(walkable.grid.cells.begin(), walkable.grid.cells.end(), [](const TileCell& c) { return c.tile; }))
            ctx_.Fail(walkable.pointer, "the \"Walkable\" layer has no tiles: nothing could stand anywhere");
        CheckSpawnCells(points, walkable.offset);
        for (const auto& layer : map_.objectLayers)
            if (&layer != &points)
                Log::Warning(map_.file + ": " + layer.pointer + ": only the object layer \"Points\" is used; \"" +
                             layer.name + "\" skipped");

        auto root = NodeFactory::MakeDetached(name);
        auto& info = Add<LevelInfo>(*root);
        info.RoundLimit = map_.properties.Int("RoundLimit").value_or(LevelInfo::kDefaultRoundLimit);
        if (info.RoundLimit < 1) ctx_.Fail("/properties", "RoundLimit must be 1 or more");

        int index = 0;
        for (const auto& layer : map_.tileLayers) {
            Node& node = AddTileLayer(*root, layer, index++);
            if (&layer == &walkable) AddPoints(node, points, layer.offset);
        }
        AddPreviewCamera(*root);
        return root;
    }

private:
    // Map pixels (y down from the map's top) to world units (y up from its bottom).
    Vec3 ToWorld(Vec2 pixels) const {
        // On a map of 10 rows with 64-pixel tiles, pixel y 96 becomes (640 - 96) / 64 = 8.5 units
        // up.
        const float mapHeight = static_cast<float>(map_.height * map_.tileHeight);
        return {pixels.x * unitsPerPixel_, (mapHeight - pixels.y) * unitsPerPixel_, 0};
    }
    // An offset is a distance, not a place: y changes sign, but the map height plays no part.
    Vec3 OffsetToWorld(Vec2 offset) const { return {offset.x * unitsPerPixel_, -offset.y * unitsPerPixel_, 0}; }

    Node& AddTileLayer(Node& root, const TiledTileLayer& layer, int index) {
        Node& node = root.CreateChild(layer.name);
        node.SetLocalPosition(OffsetToWorld(layer.offset));
        auto& tiles = Add<TileMap>(node);
        // The component gets its own copy of the grid, whose shared tilesets keep the tile
        // pointers valid after the map is destroyed.
        tiles.SetGrid(layer.grid);
        // Cells of 128 x 64 pixels become 2 x 1 units.
        tiles.SetCellSize({static_cast<float>(map_.tileWidth) * unitsPerPixel_, 1});
        tiles.SetColor(layer.tint);
        tiles.SetSortingOrder(layer.properties.Int("SortingOrder").value_or(kTileLayerOrderBase + index));
        // A hidden layer still gets its node and cells, so a hidden "Walkable" can be queried and
        // can carry the points.
        if (!layer.visible) tiles.SetEnabled(false);
        return node;
    }

    // Every spawn point on a cell of its own inside the map, and at least one.
    void CheckSpawnCells(const TiledObjectLayer& layer, Vec2 walkableOffset) {
        if (layer.objects.empty()) ctx_.Fail(layer.pointer, "the \"Points\" layer has no spawn points");
        std::vector<std::pair<GridCell, std::size_t>> taken;
        for (std::size_t i = 0; i < layer.objects.size(); ++i) {
            const TiledObject& o = layer.objects[i];
            // Moves the point into the walkable layer's pixels, since the two layers may be offset
            // differently: x 100 with offsets 20 and 50 is 70 there.
            const Vec2 px{o.position.x + layer.offset.x - walkableOffset.x, o.position.y + layer.offset.y - walkableOffset.y};
            // Floor keeps a point just left of the map out: -1 / 64 gives -1, where a cast to int
            // would give cell 0.
            const double cx = std::floor(px.x / static_cast<float>(map_.tileWidth));
            const double cy = std::floor(px.y / static_cast<float>(map_.tileHeight));
            const std::string what = "spawn point " + std::to_string(i) + (o.name.empty() ? "" : " \"" + o.name + "\"");
            // Written as a negated test so that NaN fails too. It must come before the casts
            // below, which are defined only for values in int's range.
            if (!(cx >= 0 && cy >= 0 && cx < map_.width && cy < map_.height))
                ctx_.Fail(o.pointer, what + " at (" + Number(px.x) + ", " + Number(px.y) + ") px lies outside the map (" +
                                         std::to_string(map_.width) + " x " + std::to_string(map_.height) + " cells)");
            // Rows counted from the top become rows from the bottom: row 0 of 10 is cell y 9.
            const GridCell cell{static_cast<int>(cx), map_.height - 1 - static_cast<int>(cy)};
            for (const auto& [other, index] : taken)
                if (other == cell)
                    ctx_.Fail(o.pointer, what + " stands on cell (" + std::to_string(cell.x) + ", " + std::to_string(cell.y) +
                                             ") with spawn point " + std::to_string(index));
            taken.emplace_back(cell, i);
        }
    }

    static std::string Number(float v) {
        std::string s = std::to_string(v);
        // to_string writes six decimals: "96.500000" is cut to "96.5", and "96.000000" to "96."
        // and then "96".
        s.erase(s.find_last_not_of('0') + 1);
        if (!s.empty() && s.back() == '.') s.pop_back();
        return s;
    }

    void AddPoints(Node& walkable, const TiledObjectLayer& layer, Vec2 walkableOffset) {
        Node& points = walkable.CreateChild(kPoints);
        // The parent already carries the walkable layer's offset, so it is taken off here;
        // otherwise it would count twice.
        points.SetLocalPosition(OffsetToWorld(layer.offset) - OffsetToWorld(walkableOffset));
        for (std::size_t i = 0; i < layer.objects.size(); ++i) {
            const TiledObject& o = layer.objects[i];
            Node& node = points.CreateChild(o.name.empty() ? "Point" + std::to_string(i) : o.name);
            node.SetLocalPosition(ToWorld(o.position));
            auto& spawn = Add<SpawnPoint>(node);
            const auto id = o.properties.Int("SpawnID");
            // A missing ID is an error and not 0, because 0 already means a hero slot.
            if (!id) ctx_.Fail(o.pointer, "a spawn point needs the int property \"SpawnID\" (0 for a hero slot)");
            spawn.SpawnID = *id;
            spawn.FaceTo = o.properties.String("FaceTo").value_or("None");
            if (!SpawnPoint::IsFacing(spawn.FaceTo))
                ctx_.Fail(o.pointer + "/properties", "FaceTo \"" + spawn.FaceTo + "\" is not None, Up, Right, Down or Left");
            spawn.Class = o.className;
            AddMarker(node, spawn.SpawnID == 0);
        }
    }

    // Child 0 of a spawn point: the marker a level maker sees in a preview. The
    // battle hides "Points" in play.
    void AddMarker(Node& point, bool heroSlot) {
        Node& marker = point.CreateChild("Marker");
        auto& sprite = Add<SpriteRenderer>(marker);
        sprite.SetSprite(&Gfx().Atlases().GetSprite(kDefaultAtlas, heroSlot ? "markerMove" : "markerSkill"));
        sprite.SetColor(heroSlot ? Color4{0, 1, 0, 1} : Color4{1, 0.5f, 0.5f, 1});
    }

    void AddPreviewCamera(Node& root) {
        const float width = static_cast<float>(map_.width * map_.tileWidth) * unitsPerPixel_;
        const float height = static_cast<float>(map_.height);
        Node& node = root.CreateChild("PreviewCamera");
        node.SetLocalPosition({width * 0.5f, height * 0.5f, -10});
        auto& camera = Add<Camera>(node);
        camera.SetFallback(true);
        const ScreenSize screen = Gfx().Screen();
        const float aspect = static_cast<float>(screen.width) / static_cast<float>(std::max(1, screen.height));
        // Half the height the camera shows must cover both axes. A map of 20 x 10 units on a 16:9
        // screen needs 5 for its height and 10 / 1.78 = 5.6 for its width, so 5.6 wins; the added
        // 0.5 leaves a margin.
        camera.SetOrthographicSize(std::max(height * 0.5f, width * 0.5f / aspect) + 0.5f);
    }

    const TiledMap& map_;
    ReadContext& ctx_;
    float unitsPerPixel_;
};

} // namespace

std::unique_ptr<Scene> BuildLevelScene(SceneLoader& loader, const std::string& name, const std::string& file,
                                       const LevelDecorator& decorate) {
    const TiledMap map = TiledMap::Read(loader, Gfx().Atlases(), file);
    ReadContext ctx(file);
    auto root = LevelBuilder(map, ctx).Build(name);
    if (decorate) decorate(*root);
    root->SetSourceFile(file);
    auto scene = std::make_unique<Scene>(name);
    NodeFactory::AdoptRoot(*scene, std::move(root));
    return scene;
}

void RegisterLevelFormat(SceneLoader& loader, LevelDecorator decorate) {
    loader.RegisterFormat("Levels", ".tmj",
                          [&loader, decorate = std::move(decorate)](const std::string& name, const std::string& file) {
                              return BuildLevelScene(loader, name, file, decorate);
                          });
    loader.RegisterFormat("Levels", ".tmx", [](const std::string&, const std::string& file) -> std::unique_ptr<Scene> {
        throw AssetError(file, "", "Tiled XML maps (.tmx) are not supported; save the map as JSON (.tmj)");
    });
}

} // namespace eng
