// The small level components: grid snapping, spawn-point marker tint, and the
// level decorator that gives every loaded level its battle components.
#include <gmock/gmock.h>

#include "battle/BattleComponents.h"
#include "gamecore/CoreComponents.h"
#include "framework/FrameworkComponents.h"
#include "battle/GridRePos.h"
#include "battle/LevelInit.h"
#include "battle/ZConfigLevelPoint.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/serial/SceneLoader.h"
#include "engine/world/TileMap.h"
#include "support/EngineFixture.h"

namespace {

using LevelComponentsTest = dktest::EngineTest;

// Cells are 2 wide and 1 tall, and the grid's own offset of 10 is taken off before dividing. A
// sits at local (3.9, 2.2), so it falls in cell (1, 2), whose centre is local (3, 2.5), or x 13 in
// the world. B sits at local (-0.5, -0.1), which must round down to cell -1; rounding toward zero
// would put it in cell 0 and centre it at x 11 instead of 9.
TEST_F(LevelComponentsTest, GridRePosCentresEveryChildInItsCell) {
    eng::Scene& scene = E().Scenes().Adopt(std::make_unique<eng::Scene>("S"), eng::LoadMode::Additive);
    eng::Node& grid = scene.CreateRoot("Grid");
    grid.SetLocalPosition({10, 0, 0});
    grid.AddComponent<eng::TileMap>().SetCellSize({2, 1});
    eng::Node& a = grid.CreateChild("A");
    // The depth of 5 is there to be lost: the check below expects z 0 after the snap.
    a.SetPosition({13.9f, 2.2f, 5});
    eng::Node& b = grid.CreateChild("B");
    b.SetPosition({9.5f, -0.1f, 0});
    grid.AddComponent<GridRePos>();
    E().RunFrames(2);
    EXPECT_FLOAT_EQ(a.Position().x, 13.0f);
    EXPECT_FLOAT_EQ(a.Position().y, 2.5f);
    EXPECT_FLOAT_EQ(a.Position().z, 0.0f);
    EXPECT_FLOAT_EQ(b.Position().x, 9.0f); // cell -1 on both axes
    EXPECT_FLOAT_EQ(b.Position().y, -0.5f);
}

// The registrations come before BuildScene, because the level root can only be given LevelInit and
// its spawn points once those component types are known.
TEST_F(LevelComponentsTest, LoadedLevelsCarryTheBattleComponents) {
    dk::RegisterCoreComponents(E().Components());
        dk::RegisterFrameworkComponents(E().Components(), E().Behaviours());
        dk::RegisterBattleComponents(E().Components(), E().Loader());
    auto level = E().Loader().BuildScene("100004");
    eng::Node& root = *level->Roots()[0];
    EXPECT_EQ(root.RequireComponent<LevelInit>().RoundLimit, 14);
    std::vector<ZConfigLevelPoint*> points;
    root.GetComponentsInChildren(points, true);
    // This asserts instead of expecting, since the lines below index points 0 and 4 and would read
    // past the end of a shorter list.
    ASSERT_EQ(points.size(), 7u);
    EXPECT_EQ(points[0]->SpawnID, 0);
    EXPECT_EQ(points[0]->FaceTo, ZEnumFaceTo::Right);
    EXPECT_EQ(points[4]->SpawnID, 400005) << "the dragon";
    EXPECT_EQ(points[4]->FaceTo, ZEnumFaceTo::Left);
}

TEST_F(LevelComponentsTest, SpawnMarkersAreTintedByKindAndAPointWithoutMarkerIsFine) {
    eng::Scene& scene = E().Scenes().Adopt(std::make_unique<eng::Scene>("S"), eng::LoadMode::Additive);
    eng::Node& hero = scene.CreateRoot("Hero");
    auto& heroMarker = hero.CreateChild("Marker").AddComponent<eng::SpriteRenderer>();
    // The marker child already exists when the point is attached. TintMarker is not called for the
    // hero, so its green has to come from attaching the component.
    hero.AddComponent<ZConfigLevelPoint>();
    eng::Node& enemy = scene.CreateRoot("Enemy");
    auto& enemyMarker = enemy.CreateChild("Marker").AddComponent<eng::SpriteRenderer>();
    enemy.AddComponent<ZConfigLevelPoint>().SpawnID = 400001;
    // The enemy's SpawnID is set after the component was attached, so the marker has to be tinted
    // again to show the new kind.
    enemy.GetComponent<ZConfigLevelPoint>()->TintMarker();
    // Nothing is expected of this point; the test passes as long as attaching it without a marker
    // child does no harm.
    scene.CreateRoot("Bare").AddComponent<ZConfigLevelPoint>();
    EXPECT_EQ(heroMarker.GetColor(), (eng::Color4{0, 1, 0, 1}));
    EXPECT_EQ(enemyMarker.GetColor(), (eng::Color4{1, 0.5f, 0.5f, 1}));
    EXPECT_EQ(ParseFaceTo("Left"), ZEnumFaceTo::Left);
    // Names are matched with their exact case, and an unknown one yields nullopt instead of a
    // default direction.
    EXPECT_EQ(ParseFaceTo("left"), std::nullopt);
}

} // namespace
