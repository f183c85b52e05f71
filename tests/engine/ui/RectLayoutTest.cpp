// Interface rects: placement from anchors and pivot, canvas fitting, layout
// through rotated and scaled nodes, and the conversions between screen,
// canvas and rect space.
#include <gmock/gmock.h>

#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/CanvasScaling.h"
#include "engine/ui/RectMath.h"
#include "support/UiFixture.h"

namespace {

using eng::RectAnchoring;
using eng::UiRect;
using eng::Vec2;

constexpr UiRect kParent{-100, -50, 100, 50}; // 200 x 100, pivot in the middle

struct PlaceCase {
    const char* what;
    RectAnchoring anchoring;
    UiRect local;
    Vec2 pivotInParent;
};

class PlaceRectTest : public testing::TestWithParam<PlaceCase> {};

TEST_P(PlaceRectTest, PlacesTheRectInItsParent) {
    const PlaceCase& c = GetParam();
    const eng::RectPlacement p = eng::PlaceRect(c.anchoring, kParent);
    EXPECT_EQ(p.local, c.local) << c.what;
    EXPECT_EQ(p.pivotInParent, c.pivotInParent) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Anchors, PlaceRectTest,
    testing::Values(
        PlaceCase{"centred point anchors", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 5}, {40, 20}}, {-20, -10, 20, 10}, {10, 5}},
        PlaceCase{"top-left corner, top-left pivot", {{0, 1}, {0, 1}, {0, 1}, {4, -6}, {30, 10}}, {0, -10, 30, 0}, {-96, 44}},
        PlaceCase{"stretched over the parent with margins", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -10}}, {-90, -45, 90, 45}, {0, 0}},
        PlaceCase{"stretched across the top, pivot at its top", {{0, 1}, {1, 1}, {0.5f, 1}, {0, -8}, {-10, 20}}, {-95, -20, 95, 0}, {0, 42}},
        PlaceCase{"right column, pivot bottom-right", {{1, 0}, {1, 1}, {1, 0}, {-2, 3}, {12, -4}}, {-12, 0, 0, 96}, {98, -47}}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(RectMathTest, SizeDeltaForGivesTheWantedSizeUnderAnyAnchors) {
    const RectAnchoring stretched{{0.25f, 0}, {0.75f, 1}, {0.5f, 0.5f}, {}, {}};
    EXPECT_EQ(eng::SizeDeltaFor(stretched, kParent, eng::Axis::Horizontal, 130), 30); // span 100
    EXPECT_EQ(eng::SizeDeltaFor(stretched, kParent, eng::Axis::Vertical, 60), -40);   // span 100
}

struct FitCase {
    eng::ScreenSize screen;
    eng::CanvasFit fit;
    float scale;
    Vec2 size;
};

class CanvasFitTest : public testing::TestWithParam<FitCase> {};

TEST_P(CanvasFitTest, KeepsTheAspectAndShowsTheWholeReference) {
    const FitCase& c = GetParam();
    const eng::CanvasMetrics m = eng::FitCanvas(c.screen, {640, 360}, c.fit);
    EXPECT_FLOAT_EQ(m.scale, c.scale);
    EXPECT_FLOAT_EQ(m.size.x, c.size.x);
    EXPECT_FLOAT_EQ(m.size.y, c.size.y);
    // The canvas is centred; screen and canvas points map back and forth.
    const Vec2 centre = m.ToScreen({0, 0});
    EXPECT_FLOAT_EQ(centre.x, c.screen.width * 0.5f);
    EXPECT_FLOAT_EQ(centre.y, c.screen.height * 0.5f);
    const Vec2 back = m.ToCanvas(m.ToScreen({123, -45}));
    EXPECT_NEAR(back.x, 123, 1e-3);
    EXPECT_NEAR(back.y, -45, 1e-3);
    // Script taps name points of the centred reference area, y down.
    const Vec2 topLeft = m.ReferencePointToScreen({0, 0});
    EXPECT_FLOAT_EQ(topLeft.x, c.screen.width * 0.5f - 320 * c.scale);
    EXPECT_FLOAT_EQ(topLeft.y, c.screen.height * 0.5f - 180 * c.scale);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, CanvasFitTest,
    testing::Values(FitCase{{1280, 720}, eng::CanvasFit::Expand, 2, {640, 360}},
                    FitCase{{640, 360}, eng::CanvasFit::Expand, 1, {640, 360}},
                    FitCase{{1920, 1080}, eng::CanvasFit::Expand, 3, {640, 360}},
                    FitCase{{2400, 1080}, eng::CanvasFit::Expand, 3, {800, 360}}, // a wide phone: wider canvas
                    FitCase{{1000, 1000}, eng::CanvasFit::Expand, 1.5625f, {640, 640}},
                    FitCase{{2400, 1080}, eng::CanvasFit::Letterbox, 3, {640, 360}}));

using RectTransformTest = dktest::UiTest;

TEST_F(RectTransformTest, LaysOutThroughRotatedAndScaledNodes) {
    // A 100 x 40 panel turned by 90 degrees, with a child in its right half scaled by 2.
    eng::Node& panel = Rect("Panel", {50, 20}, {100, 40});
    panel.SetLocalRotation(90);
    eng::Node& child = Rect("Child", {25, 0}, {10, 10}, &panel);
    child.SetLocalScale({2, 2, 1});
    auto& rect = child.RequireComponent<eng::RectTransform>();

    const Vec2 p = rect.CanvasPosition(); // (50, 20) + (25, 0) turned by 90 degrees
    EXPECT_NEAR(p.x, 50, 1e-4);
    EXPECT_NEAR(p.y, 45, 1e-4);
    const auto corners = rect.CanvasCorners(); // bottom-left goes to (+10, -10) after turning
    EXPECT_NEAR(corners[0].x, 60, 1e-4);
    EXPECT_NEAR(corners[0].y, 35, 1e-4);
    const eng::RectF screen = rect.ScreenRect(); // 20 x 20 units at two pixels each
    EXPECT_NEAR(screen.x, 640 + 40 * 2, 1e-3);
    EXPECT_NEAR(screen.y, 360 - 55 * 2, 1e-3);
    EXPECT_NEAR(screen.w, 40, 1e-3);
    EXPECT_NEAR(screen.h, 40, 1e-3);
    EXPECT_NEAR(rect.ScreenCenter().x, Screen({50, 45}).x, 1e-3);
    EXPECT_NEAR(rect.ScreenCenter().y, Screen({50, 45}).y, 1e-3);
}

struct LocalCase {
    Vec2 canvasPoint;
    Vec2 local;
};

TEST_F(RectTransformTest, ScreenPointsBecomeLocalPoints) {
    eng::Node& panel = Rect("Panel", {-100, 50}, {80, 40});
    auto& rect = panel.RequireComponent<eng::RectTransform>();
    rect.SetPivot({0, 0}); // local origin at the bottom-left corner, at canvas (-100, 50)
    panel.SetLocalRotation(180);
    for (const LocalCase& c : {LocalCase{{-100, 50}, {0, 0}}, LocalCase{{-110, 45}, {10, 5}}, LocalCase{{-180, 10}, {80, 40}}}) {
        Vec2 local;
        ASSERT_TRUE(rect.ScreenPointToLocal(Screen(c.canvasPoint), local));
        EXPECT_NEAR(local.x, c.local.x, 1e-3);
        EXPECT_NEAR(local.y, c.local.y, 1e-3);
    }
    panel.SetLocalScale({0, 1, 1});
    E().Step(); // node transforms are read at the next layout
    Vec2 local;
    EXPECT_FALSE(rect.ScreenPointToLocal(Screen({0, 0}), local)) << "a flat rect has no local points";
}

TEST_F(RectTransformTest, MovingTheNodeMovesTheAnchoredPosition) {
    eng::Node& panel = Rect("Panel", {10, 10}, {20, 20});
    auto& rect = panel.RequireComponent<eng::RectTransform>();
    EXPECT_EQ(rect.CanvasPosition(), (Vec2{10, 10}));
    panel.SetPosition({30, -5, 0}); // a world move, as tweens and flows make them
    EXPECT_EQ(rect.AnchoredPosition(), (Vec2{30, -5}));
    E().Step(); // node transforms are read at the next layout
    EXPECT_EQ(rect.CanvasPosition(), (Vec2{30, -5}));
    rect.SetAnchoredPosition({0, 0});
    EXPECT_EQ(rect.CanvasPosition(), (Vec2{0, 0})) << "a setter lays out again on the next query";
    EXPECT_EQ(panel.Position(), (eng::Vec3{0, 0, 0}));
}

TEST_F(RectTransformTest, AWorldPointReachesARectThroughTheCamera) {
    // An HP bar over a creature: world -> screen by the camera, screen -> the bars' container.
    eng::Node& cam = scene->CreateRoot("Camera");
    cam.SetPosition({10, 0, -10});
    auto& camera = cam.AddComponent<eng::Camera>();
    camera.SetOrthographicSize(4.5f); // 9 world units over 720 px: 80 px a unit
    eng::Node& bars = Rect("Bars", {0, 0}, {640, 360});
    const eng::Vec3 screen = camera.WorldToScreenPoint({12, 1, 0});
    EXPECT_NEAR(screen.x, 640 + 2 * 80, 1e-3);
    Vec2 local;
    ASSERT_TRUE(bars.RequireComponent<eng::RectTransform>().ScreenPointToLocal({screen.x, screen.y}, local));
    EXPECT_NEAR(local.x, 80, 1e-3); // 160 px at two pixels a unit
    EXPECT_NEAR(local.y, 40, 1e-3);
}

} // namespace
