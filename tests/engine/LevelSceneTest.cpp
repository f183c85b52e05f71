// Level files (Tiled JSON) as scenes: the node tree and its values, and every
// kind of map the loader must refuse.
#include <gmock/gmock.h>

#include <nlohmann/json.hpp>

#include "engine/Errors.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/serial/SceneLoader.h"
#include "engine/world/LevelInfo.h"
#include "engine/world/SpawnPoint.h"
#include "engine/world/TileMap.h"
#include "support/EngineFixture.h"

namespace {

using json = nlohmann::json;
using eng::GridCell;
using testing::ElementsAre;
using testing::HasSubstr;

// Builds scenes from Tiled JSON maps and checks the resulting nodes, tile cells and spawn points,
// then the errors for maps that must be refused. The first test reads a level that the fixture's
// own boot can find. The others write a map to a temporary folder, boot the engine with that
// folder, and only then load the map by its file name without the extension. Most of them start
// from SmallMap and change a few fields, so each expected value can be worked out from that small
// grid.
std::vector<std::string> ChildNames(const eng::Node& node) {
    std::vector<std::string> names;
    for (auto& c : node.Children()) names.push_back(c->Name());
    return names;
}

class LevelSceneTest : public dktest::EngineTest {
protected:
    // A 3 x 2 map with an embedded two-tile tileset, "Walkable" and "Points".
    static json SmallMap() {
        // The data runs row by row from the top: 1 2 1, then 1 0 1. A gid is firstgid plus the
        // tile's id, so 1 is grass, 2 is dirt and 0 leaves the cell empty. Grass names its sprite
        // in a property, while dirt takes it from the image's file name. Hero at pixel (16, 48) is
        // the middle of the bottom-left tile.
        return json::parse(R"({
          "type": "map", "orientation": "orthogonal", "infinite": false,
          "width": 3, "height": 2, "tilewidth": 32, "tileheight": 32,
          "tilesets": [{"firstgid": 1, "name": "t", "tiles": [
            {"id": 0, "properties": [{"name": "name", "type": "string", "value": "草地"},
                                     {"name": "sprite", "type": "string", "value": "tileGrass"}]},
            {"id": 1, "image": "../Sprites/tileDirt.svg",
             "properties": [{"name": "name", "type": "string", "value": "土路"}]}]}],
          "layers": [
            {"type": "tilelayer", "name": "Walkable", "width": 3, "height": 2, "data": [1, 2, 1, 1, 0, 1]},
            {"type": "objectgroup", "name": "Points", "objects": [
              {"id": 1, "name": "Hero", "point": true, "x": 16, "y": 48,
               "properties": [{"name": "SpawnID", "type": "int", "value": 0},
                              {"name": "FaceTo", "type": "string", "value": "Right"}]}]}]})");
    }
    void WriteMap(const std::string& file, const json& map) { dir.Write(file, map.dump()); }
    // Call it after WriteMap. The caller owns the returned scene, which is built without going
    // through the scene manager.
    std::unique_ptr<eng::Scene> Build(const std::string& name) {
        Boot({dir.Path()});
        return E().Loader().BuildScene(name);
    }
    dktest::TempDir dir;
};

TEST_F(LevelSceneTest, FirstLevelBecomesTheDocumentedNodeTree) {
    auto scene = E().Loader().BuildScene("100001");
    ASSERT_EQ(scene->Roots().size(), 1u);
    const eng::Node& root = *scene->Roots()[0];
    EXPECT_EQ(root.Name(), "100001");
    EXPECT_EQ(root.RequireComponent<eng::LevelInfo>().RoundLimit, 8);
    // Each tile layer becomes a child of the root, but Points is looked up under Walkable further
    // down, not here.
    EXPECT_THAT(ChildNames(root), ElementsAre("Walkable", "Obstacles", "PreviewCamera"));
    // As a fallback it gives way as soon as the level is shown along with an ordinary camera.
    EXPECT_TRUE(root.Require("PreviewCamera").RequireComponent<eng::Camera>().Fallback());

    const eng::Node& walkable = root.Require("Walkable");
    const auto& map = walkable.RequireComponent<eng::TileMap>();
    EXPECT_EQ(map.Width(), 10);
    EXPECT_EQ(map.Height(), 7);
    EXPECT_EQ(map.CellSize(), (eng::Vec2{1, 1}));
    EXPECT_FALSE(map.HasTile({0, 0})) << "a tree corner is not walkable";
    EXPECT_EQ(root.Require("Obstacles").RequireComponent<eng::TileMap>().GetTile({0, 0})->name, "树木");
    // Cell y counts up from the bottom while Tiled counts rows down from the top: with 7 rows, row
    // 1 becomes 7 - 1 - 1 = 5.
    EXPECT_EQ(map.GetTile({3, 5})->name, "土路") << "Tiled row 1 is the second row from the top";
    EXPECT_LT(map.SortingOrder(), root.Require("Obstacles").RequireComponent<eng::TileMap>().SortingOrder());

    const eng::Node& points = walkable.Require("Points");
    EXPECT_THAT(ChildNames(points), ElementsAre("Hero1", "Hero2", "Hero3", "Hero4", "Slime1", "Slime2", "Slime3"));
    std::vector<int> ids;
    std::vector<std::string> faces;
    std::vector<GridCell> cells;
    for (auto& p : points.Children()) {
        const auto& spawn = p->RequireComponent<eng::SpawnPoint>();
        ids.push_back(spawn.SpawnID);
        faces.push_back(spawn.FaceTo);
        // Uses the map's own conversion, so spawn points and tiles are compared in the same grid.
        cells.push_back(map.WorldToCell(p->Position()));
        EXPECT_TRUE(map.HasTile(cells.back())) << p->Name() << " stands on the map";
        EXPECT_NE(p->Child(0).GetComponent<eng::SpriteRenderer>(), nullptr) << "child 0 is its marker";
    }
    EXPECT_THAT(ids, ElementsAre(0, 0, 0, 0, 400001, 400001, 400001));
    EXPECT_THAT(faces, ElementsAre("Right", "Right", "Right", "Right", "Left", "Left", "Left"));
    // The lists follow the child order, so index 0 is Hero1 and index 4 is Slime1.
    EXPECT_EQ(cells[0], (GridCell{2, 3}));
    EXPECT_EQ(cells[4], (GridCell{7, 4}));
}

TEST_F(LevelSceneTest, TiledDetailsAreReadAsTiledWritesThem) {
    json map = SmallMap();
    map["layers"][0]["data"][1] = 0x80000002u;            // flipped dirt: the flip bits go before the lookup
    map["layers"][0]["offsetx"] = 32;                     // the layer moves one cell right...
    map["layers"][1]["offsetx"] = 32;                     // ...and its points with it
    auto& objects = map["layers"][1]["objects"];
    objects[0]["type"] = "Front";                         // before Tiled 1.9
    objects.push_back(json::parse(R"({"id": 2, "name": "", "class": "Back", "gid": 1, "x": 64, "y": 64,
        "width": 32, "height": 32, "properties": [{"name": "SpawnID", "type": "int", "value": 400002}]})"));
    WriteMap("Levels/Small.tmj", map);
    auto scene = Build("Small");
    const eng::Node& root = *scene->Roots()[0];
    EXPECT_EQ(root.RequireComponent<eng::LevelInfo>().RoundLimit, 14) << "the default without the property";
    const auto& walkable = root.Require("Walkable").RequireComponent<eng::TileMap>();
    // Data index 1 is column 1 of the top row, and with two rows that is cell y 1. The layer's
    // offset moves the grid in the world and leaves the cell numbers alone.
    EXPECT_EQ(walkable.GetTile({1, 1})->name, "土路");
    // The highest bit of a Tiled gid marks a horizontal flip; without it 0x80000002 is gid 2, the
    // dirt.
    EXPECT_EQ(walkable.Grid().At({1, 1})->flips, eng::TileCell::kFlipX);

    const eng::Node& points = root.Require("Walkable/Points");
    const auto& front = points.Child(0).RequireComponent<eng::SpawnPoint>();
    EXPECT_EQ(front.Class, "Front");
    // Still the first cell, because the tiles and the points were moved by the same 32 pixels.
    EXPECT_EQ(walkable.WorldToCell(points.Child(0).Position()), (GridCell{0, 0}));
    // x is (16 + 32) / 32 = 1.5, and y is measured from the bottom of the 64 pixel high map: (64 -
    // 48) / 32 = 0.5.
    EXPECT_EQ(points.Child(0).Position(), (eng::Vec3{1.5f, 0.5f, 0}));
    // A tile object hangs from its bottom-left corner: (64, 64) is the bottom of row 1.
    const eng::Node& back = points.Child(1);
    // An empty name is replaced by "Point" and the object's index, 1 here, although its id is 2.
    EXPECT_EQ(back.Name(), "Point1");
    EXPECT_EQ(back.RequireComponent<eng::SpawnPoint>().Class, "Back");
    // The object has no FaceTo property, and that is accepted; SpawnID has no such default, as the
    // broken maps below show.
    EXPECT_EQ(back.RequireComponent<eng::SpawnPoint>().FaceTo, "None");
    // The node stands at the centre of the tile: x is (64 + 16 + 32) / 32 = 3.5 with the layer
    // offset, and y is 16 pixels above the bottom, 0.5.
    EXPECT_EQ(back.Position(), (eng::Vec3{3.5f, 0.5f, 0}));
}

TEST_F(LevelSceneTest, NonSquareTilesGiveCellsOneUnitHigh) {
    json map = SmallMap();
    map["tilewidth"] = 64;
    WriteMap("Levels/Wide.tmj", map);
    auto scene = Build("Wide");
    const auto& walkable = scene->Roots()[0]->Require("Walkable").RequireComponent<eng::TileMap>();
    // The tile height sets the unit, so 64 x 32 pixels become 2 x 1.
    EXPECT_EQ(walkable.CellSize(), (eng::Vec2{2, 1}));
    // Points use the same scale: pixel x 16 is 0.5 units, well inside a first cell that is 2 wide.
    EXPECT_EQ(walkable.WorldToCell(scene->Roots()[0]->Require("Walkable/Points").Child(0).Position()), (GridCell{0, 0}));
}

TEST_F(LevelSceneTest, BrokenMapsNameTheFileAndThePlace) {
    struct Case {
        const char* what;
        // Puts one defect into a fresh SmallMap.
        std::function<void(json&)> edit;
        // The file and the pointer must match exactly, the message only in part. Something that is
        // absent has no place of its own, so the pointer names what should have held it: "/layers"
        // for a missing layer, the object for a missing SpawnID.
        std::string file, pointer, message;
    };
    const std::string small = "Levels/Bad.tmj";
    // Only gids 1 and 2 exist in the tileset, so 9 is unknown, and 0x40000009 is the same 9 with a
    // flip bit set. Indices count within the edited map: the group layer is added after two others
    // and so is "/layers/2".
    const Case cases[] = {
        {"infinite", [](json& m) { m["infinite"] = true; }, small, "/infinite", "infinite maps are not supported"},
        {"isometric", [](json& m) { m["orientation"] = "isometric"; }, small, "/orientation", "only orthogonal"},
        {"base64", [](json& m) { m["layers"][0]["encoding"] = "base64"; m["layers"][0]["data"] = "AQAAAA=="; },
         small, "/layers/0/encoding", "encoded (base64)"},
        {"compressed", [](json& m) { m["layers"][0]["compression"] = "zlib"; }, small, "/layers/0/compression",
         "compressed layer data"},
        {"no Walkable", [](json& m) { m["layers"][0]["name"] = "Ground"; }, small, "/layers",
         "a tile layer named \"Walkable\""},
        {"unknown gid", [](json& m) { m["layers"][0]["data"][3] = 9; }, small, "/layers/0/data/3", "unknown tile gid 9"},
        {"flip bits do not hide a bad gid", [](json& m) { m["layers"][0]["data"][2] = 0x40000009u; }, small,
         "/layers/0/data/2", "unknown tile gid 9"},
        {"short data", [](json& m) { m["layers"][0]["data"].erase(0); }, small, "/layers/0/data", "expected 6 tiles"},
        {"no Points", [](json& m) { m["layers"].erase(1); }, small, "/layers", "an object layer named \"Points\""},
        {"no SpawnID", [](json& m) { m["layers"][1]["objects"][0]["properties"].erase(0); }, small,
         "/layers/1/objects/0", "SpawnID"},
        {"bad FaceTo", [](json& m) { m["layers"][1]["objects"][0]["properties"][1]["value"] = "Sideways"; }, small,
         "/layers/1/objects/0/properties", "\"Sideways\" is not None, Up, Right, Down or Left"},
        {"RoundLimit as text", [](json& m) { m["properties"] = json::parse(R"([{"name": "RoundLimit", "type": "string", "value": "9"}])"); },
         small, "/properties/0", "must be an int"},
        {"XML tileset", [](json& m) { m["tilesets"][0] = json::parse(R"({"firstgid": 1, "source": "t.tsx"})"); }, small,
         "/tilesets/0/source", "(.tsx) are not supported"},
        {"missing tileset", [](json& m) { m["tilesets"][0] = json::parse(R"({"firstgid": 1, "source": "gone.tsj"})"); },
         small, "/tilesets/0/source", "\"Levels/gone.tsj\" not found"},
        {"nameless tile", [](json& m) { m["tilesets"][0]["tiles"][0]["properties"].erase(0); }, small,
         "/tilesets/0/tiles/0", "no string property \"name\""},
        {"unknown sprite", [](json& m) { m["tilesets"][0]["tiles"][1]["image"] = "x/nothing.svg"; }, small,
         "/tilesets/0/tiles/1", "atlas \"SpriteAtlas\" has no sprite \"nothing\""},
        {"group layer", [](json& m) { m["layers"].push_back(json::parse(R"({"type": "group", "name": "G", "layers": []})")); },
         small, "/layers/2/type", "group layers"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new copy for each case, so that the defects do not pile up.
        json map = SmallMap();
        c.edit(map);
        WriteMap(small, map);
        // The same file name is rewritten each time, so the engine is booted again before the
        // load.
        Boot({dir.Path()});
        try {
            E().Loader().BuildScene("Bad");
            // Records the failure without leaving the test, so the remaining cases still run.
            ADD_FAILURE() << "loaded";
        } catch (const eng::AssetError& e) {
            EXPECT_EQ(e.File(), c.file);
            EXPECT_EQ(e.Where(), c.pointer);
            EXPECT_THAT(e.Problem(), HasSubstr(c.message));
        }
    }
}

// BuildScene throws, but a load through the scene manager keeps the error in the operation, where
// it can be read after the Step that carries out the load.
TEST_F(LevelSceneTest, XmlMapsAreRefusedAndErrorsReachTheSceneLoad) {
    dir.Write("Levels/Old.tmx", "<map/>");
    Boot({dir.Path()});
    auto op = E().Scenes().LoadScene("Old");
    E().Step();
    EXPECT_THAT(op->error, HasSubstr("Levels/Old.tmx"));
    EXPECT_THAT(op->error, HasSubstr("save the map as JSON (.tmj)"));
    // A failed load must not leave a scene registered under that name.
    EXPECT_FALSE(E().Scenes().IsLoaded("Old"));
}

} // namespace
