// Camera projection: round trips, the screen centre, planes, the main camera.
#include <gmock/gmock.h>

#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "support/EngineFixture.h"

namespace {

using eng::Camera;
using eng::Vec2;
using eng::Vec3;

// Checks how Camera converts between world and screen points, how the main camera is chosen, and
// what happens to a bad setting read from a scene file. Most tests place cameras with MakeCamera,
// which gives each its own root node in the one scene that Live adopts on first use. The
// projection tests rely on the screen size held by the engine's graphics, which some set first and
// one takes as the fixture left it. The last test skips these helpers and boots the engine on a
// folder of its own.
class CameraTest : public dktest::EngineTest {
protected:
    eng::Scene& Live() {
        if (!scene) scene = &E().Scenes().Adopt(std::make_unique<eng::Scene>("Cameras"), eng::LoadMode::Additive);
        return *scene;
    }
    Camera& MakeCamera(const std::string& name, Vec3 at, bool orthographic) {
        auto& node = Live().CreateRoot(name);
        node.SetPosition(at);
        auto& cam = node.AddComponent<Camera>();
        cam.SetOrthographic(orthographic);
        return cam;
    }
    eng::Scene* scene = nullptr;
};

void ExpectNear(Vec3 a, Vec3 b, float tolerance) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

TEST_F(CameraTest, WorldToScreenAndBackRoundTrip) {
    struct Case {
        bool orthographic;
        eng::ScreenSize screen;
        Vec3 world;
    };
    // The odd size 1081 x 601 has no exact middle pixel, so a half-pixel slip between the two
    // directions would show here.
    const Case cases[] = {
        {true, {1280, 720}, {3.25f, -1.5f, 0}},  {true, {1081, 601}, {-7.5f, 4.0f, 2}},
        {false, {1280, 720}, {3.25f, -1.5f, 0}}, {false, {1081, 601}, {-7.5f, 4.0f, 12}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.orthographic ? "orthographic " : "perspective ") << c.screen.width);
        E().Gfx().SetScreen(c.screen);
        Camera& cam = MakeCamera("Cam", {1, 2, -10}, c.orthographic);
        const Vec3 screen = cam.WorldToScreenPoint(c.world);
        // Screen z carries the distance from the camera, which ScreenToWorldPoint needs to undo
        // the perspective. With the camera at z -10, a point at z 12 gives 22.
        EXPECT_FLOAT_EQ(screen.z, c.world.z + 10);
        ExpectNear(cam.ScreenToWorldPoint(screen), c.world, 1e-4f);
        // And from a screen point through the plane back to the same pixel.
        const auto onPlane = cam.ScreenPointToPlane({screen.x, screen.y}, c.world.z);
        ASSERT_TRUE(onPlane);
        ExpectNear(*onPlane, c.world, 1e-4f);
        // Destroy only takes effect when the frame ends, so the Step below clears this camera
        // before the next case adds its own.
        cam.GetNode().Destroy();
        E().Step();
    }
}

TEST_F(CameraTest, ScreenCentreIsTheWholePixelHalfAndMapsToTheCamera) {
    E().Gfx().SetScreen({1081, 601});
    Camera& cam = MakeCamera("Cam", {4, -3, -10}, true);
    // The half is taken in whole pixels: 1081 / 2 gives 540 and 601 / 2 gives 300, and that pixel
    // lies on the camera's own x and y.
    ExpectNear(*cam.ScreenPointToPlane({540, 300}, 0), {4, -3, 0}, 1e-6f);
    // Orthographic size 5 on 601 pixels: 60.1 pixels a unit; screen y runs down.
    ExpectNear(*cam.ScreenPointToPlane({540 + 60.1f, 300 - 2 * 60.1f}, 0), {5, -1, 0}, 1e-4f);
    EXPECT_FLOAT_EQ(cam.WorldToScreenPoint({4, -3, 0}).x, 540);
}

TEST_F(CameraTest, PlanePointsScaleWithDistanceOnlyInPerspective) {
    Camera& ortho = MakeCamera("Ortho", {0, 0, -10}, true);
    Camera& persp = MakeCamera("Persp", {0, 0, -10}, false);
    const Vec2 tap{640 + 100, 360};
    // Orthographic rays run parallel, so the plane's distance does not change x.
    EXPECT_FLOAT_EQ(ortho.ScreenPointToPlane(tap, 0)->x, ortho.ScreenPointToPlane(tap, 10)->x);
    // From z -10 the two planes are 10 and 20 units away, hence the factor of two below.
    const float near = persp.ScreenPointToPlane(tap, 0)->x, far = persp.ScreenPointToPlane(tap, 10)->x;
    EXPECT_NEAR(far, 2 * near, 1e-4f);
    // tan(30 degrees) * 10 units of height over 360 pixels: 100 pixels is that times 100/360.
    EXPECT_NEAR(near, std::tan(30 * eng::kDegToRad) * 10 * 100 / 360, 1e-4f);
    EXPECT_FALSE(persp.ScreenPointToPlane(tap, -20)) << "a plane behind the camera is never hit";
}

TEST_F(CameraTest, MainCameraIsLowestDepthThenHierarchyAndFallbacksStepAside) {
    Camera& preview = MakeCamera("Preview", {}, true);
    preview.SetFallback(true);
    EXPECT_EQ(Camera::Main(), &preview) << "a fallback camera serves while it is alone";
    Camera& a = MakeCamera("A", {}, true);
    Camera& b = MakeCamera("B", {}, true);
    EXPECT_EQ(Camera::Main(), &a) << "equal depth: first in hierarchy order";
    // Raises a above the depth it shared with b, so b is now the lowest although a comes first in
    // the hierarchy.
    a.SetDepth(2);
    EXPECT_EQ(Camera::Main(), &b);
    std::vector<Camera*> drawing;
    E().Gfx().DrawingCameras(drawing);
    // Drawing order is by rising depth, and the fallback is left out while ordinary cameras exist.
    EXPECT_THAT(drawing, testing::ElementsAre(&b, &a));
    // Two ways to drop out: b through its component, a through its node. Only the fallback is left
    // to serve.
    b.SetEnabled(false);
    a.GetNode().SetActive(false);
    EXPECT_EQ(Camera::Main(), &preview);
}

TEST_F(CameraTest, BadSettingsFromAFileAreReportedWhenTheCameraWakes) {
    dktest::TempDir dir;
    dir.Write("Scenes/Cam.json", R"({"nodes": [{"name": "Cam", "components": [
        {"type": "Camera", "OrthographicSize": 0}]}]})");
    Boot({dir.Path()});
    E().Scenes().LoadScene("Cam");
    E().Step();
    EXPECT_EQ(log.Count(eng::LogLevel::Error, "OrthographicSize must be above 0"), 1);
    // A size of 0 would otherwise end up as a divisor in the pixels per unit.
    const Vec3 p = Camera::Main()->WorldToScreenPoint({1, 1, 0});
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y)) << "the maths stays finite";
}

} // namespace
