// Small framework pieces: cell sprite names, node values, safe destruction,
// and the animator behaviour that sets parameters.
#include <gmock/gmock.h>

#include "gamecore/CoreComponents.h"
#include "framework/FrameworkComponents.h"
#include "engine/anim/Animator.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "framework/EnumExtension.h"
#include "framework/ZCallBack.h"
#include "framework/ZDataMeta.h"
#include "framework/ZHelperNodes.h"
#include "framework/ZHelperScreen.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "support/EngineFixture.h"

namespace {

// The names do not follow one pattern, so they cannot be built from the enumerator: None and Shop
// have no "cell" prefix, and Event becomes "cellEnemyEvent".
TEST(EnumExtension, CellTypesDescribeTheirSprites) {
    const std::pair<ZEnumWorldCellType, const char*> table[] = {
        {ZEnumWorldCellType::None, "None"},           {ZEnumWorldCellType::Bonfire, "cellBonfire"},
        {ZEnumWorldCellType::Enemy, "cellEnemy"},     {ZEnumWorldCellType::EnemyElite, "cellEnemyElite"},
        {ZEnumWorldCellType::EnemyBoss, "cellEnemyBoss"}, {ZEnumWorldCellType::Event, "cellEnemyEvent"},
        {ZEnumWorldCellType::Shop, "Shop"},
    };
    for (auto [type, des] : table) EXPECT_EQ(EnumExtension::GetDes(type), des);
}

TEST(ZDataMeta, AbsentKeysGiveZeroAndNoValue) {
    ZDataMeta meta;
    // A missing number reads the same as a stored 0, while a missing string can be told apart by
    // its nullopt. Setting a key again replaces the value, so 5 wins over 4.
    EXPECT_EQ(meta.GetInt("n"), 0);
    EXPECT_EQ(meta.GetString("s"), std::nullopt);
    meta.SetInt("n", 4);
    meta.SetInt("n", 5);
    meta.SetString("s", "汤");
    EXPECT_EQ(meta.GetInt("n"), 5);
    EXPECT_EQ(meta.GetString("s"), "汤");
    ZCallBack cb;
    cb.InvokeCB(); // nothing set: nothing happens
    int calls = 0;
    cb.CallBack = [&] { ++calls; };
    cb.InvokeCB();
    EXPECT_EQ(calls, 1);
}

class FrameworkTest : public dktest::EngineTest {
protected:
    // Boots with the temporary folder as the asset root instead of calling the base setup, so a
    // test can write an asset file there and load it by its relative name.
    void SetUp() override {
        Boot({dir.Path()});
        dk::RegisterCoreComponents(E().Components());
        dk::RegisterFrameworkComponents(E().Components(), E().Behaviours());
    }
    // Each call adopts a new scene, so nodes that should share one must come from a single call or
    // from a common parent.
    eng::Scene& Scene() { return E().Scenes().Adopt(std::make_unique<eng::Scene>("S"), eng::LoadMode::Additive); }
    // A member, so the folder exists before SetUp passes its path to Boot and lasts through the
    // test body.
    dktest::TempDir dir;
};

TEST_F(FrameworkTest, DestroyRenamesAtOnceAndFreesAtTheEndOfTheFrame) {
    auto& root = Scene().CreateRoot("List");
    auto& item = root.CreateChild("1000001");
    ZHelper::Destroy(item);
    EXPECT_EQ(root.FindChild("1000001"), nullptr) << "lookups by name miss it at once";
    // The reference is taken while the node is still there, since destruction waits for the end of
    // the frame; Step then runs that frame out.
    eng::Ref<eng::Node> ref(&item);
    E().Step();
    EXPECT_FALSE(ref.Alive());
}

TEST_F(FrameworkTest, ParamSetOverFiresOncePerVisit) {
    // Spin has no timed exit, so it loops until the Leave trigger. Rest returns to Spin by itself
    // at half its length, which gives the test a second visit.
    dir.Write("Animators/Loop.json", R"({
      "parameters": { "Done": "int", "Leave": "trigger" },
      "states": [
        { "name": "Spin", "length": 1, "behaviours": [
          { "type": "ZAniParamSet", "ParamName": "Done", "ParamSetTime": "Over", "ParamType": "Int", "ParamValInt": 1 } ] },
        { "name": "Rest", "length": 1 }
      ],
      "transitions": [ { "from": "Spin", "to": "Rest", "when": [ ["Leave"] ] },
                       { "from": "Rest", "to": "Spin", "exitTime": 0.5 } ]
    })");
    auto anim = std::make_unique<eng::Animator>();
    // The controller name is set before the animator joins the node, so it is in place when the
    // component first runs.
    anim->Controller = "Animators/Loop";
    auto& a = static_cast<eng::Animator&>(Scene().CreateRoot("A").AddComponent(std::move(anim)));
    a.Advance(0.98f);
    EXPECT_EQ(a.GetInteger("Done"), 0) << "not yet past 0.99";
    a.Advance(0.02f);
    EXPECT_EQ(a.GetInteger("Done"), 1);
    // Clearing the parameter by hand makes a second firing visible: the next second passes 0.99
    // again within the same visit, and the value must stay 0.
    a.SetInteger("Done", 0);
    a.Advance(1.0f); // a second pass of the looping state
    EXPECT_EQ(a.GetInteger("Done"), 0) << "once per visit";
    a.SetTrigger("Leave");
    // The first advance takes the trigger into Rest, the next passes the exit time of 0.5, and the
    // last runs Spin beyond 0.99, where the behaviour fires again.
    a.Advance(0.1f);
    a.Advance(0.5f); // back in Spin: a new visit
    a.Advance(1.0f);
    EXPECT_EQ(a.GetInteger("Done"), 1);
}

TEST_F(FrameworkTest, ScreenPointsMeetThePlaneUnderTheCamera) {
    auto& camNode = Scene().CreateRoot("Camera");
    camNode.SetLocalPosition({3, 2, -10});
    auto& cam = camNode.AddComponent<eng::Camera>();
    cam.SetOrthographic(true);
    // The size is half the visible height, so 10 units fill 720 pixels, or 72 pixels per unit.
    // Screen y grows downwards, which is why 360 - 72 lies above the centre.
    cam.SetOrthographicSize(5);
    E().Gfx().SetScreen({1081, 720}); // odd width: the centre column is 540
    const eng::Vec3 centre = ZHelper::ScreenPointToPlanePoint2D(cam, {540, 360}, 0);
    EXPECT_FLOAT_EQ(centre.x, 3);
    EXPECT_FLOAT_EQ(centre.y, 2);
    // 72 pixels per unit: 144 pixels right and 72 up from the centre is (+2, +1).
    const eng::Vec3 p = ZHelper::ScreenPointToPlanePoint2D(cam, {540 + 144, 360 - 72}, 0);
    EXPECT_FLOAT_EQ(p.x, 5);
    EXPECT_FLOAT_EQ(p.y, 3);
    EXPECT_FLOAT_EQ(ZHelper::ScreenPointToPlanePoint2D(cam, {540 + 144, 360}, 30).x, 5) << "distance does not matter";

    cam.SetOrthographic(false);
    cam.SetFieldOfView(60);
    const float nearX = ZHelper::ScreenPointToPlanePoint2D(cam, {540 + 144, 360}, 0).x - 3;
    // The camera stands at z -10, so the planes at 0 and 10 are 10 and 20 units away. In
    // perspective the offset grows with that distance: about 2.31 units becomes 4.62. Subtracting
    // 3 removes the camera's own x.
    const float farX = ZHelper::ScreenPointToPlanePoint2D(cam, {540 + 144, 360}, 10).x - 3;
    EXPECT_NEAR(farX, 2 * nearX, 1e-4) << "twice the distance, twice the offset";
}

} // namespace
