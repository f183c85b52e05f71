// Ray-casting: the topmost pointer target in draw order, and what lets the
// pointer through (pointer-target flag, inactive nodes, group alpha 0, groups
// that do not block, masks) and what does not (a group that is only not
// interactable).
#include <gmock/gmock.h>

#include <functional>

#include "engine/render/Graphics.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "support/UiFixture.h"

namespace {

using eng::Vec2;

class RaycastTest;

struct RaycastCase {
    const char* name;
    // Builds on top of "Back" (a full panel) and "Front" (a panel over the middle).
    std::function<void(RaycastTest&, eng::Node& back, eng::Node& front)> setup;
    const char* expected; // the node hit at the centre, or "" for none
};

class RaycastTest : public dktest::UiTest, public testing::WithParamInterface<RaycastCase> {
public:
    using UiTest::Panel;
    using UiTest::Rect;
    eng::Node& Root() { return *root; }
    eng::Scene& TheScene() { return *scene; }
};

TEST_P(RaycastTest, HitsTheTopmostTarget) {
    eng::Node& back = Panel("Back", {0, 0}, {600, 300}).GetNode();
    eng::Node& front = Panel("Front", {0, 0}, {100, 100}).GetNode();
    GetParam().setup(*this, back, front);
    eng::Node* hit = HitAt({0, 0});
    EXPECT_EQ(hit ? hit->Name() : std::string(), GetParam().expected);
}

eng::CanvasGroup& GroupOn(eng::Node& n) { return n.AddComponent<eng::CanvasGroup>(); }

INSTANTIATE_TEST_SUITE_P(
    Cases, RaycastTest,
    testing::Values(
        RaycastCase{"LaterSiblingIsOnTop", [](auto&, auto&, auto&) {}, "Front"},
        RaycastCase{"ChildDrawsOverItsParent",
                    [](RaycastTest& t, eng::Node&, eng::Node& front) { t.Panel("Child", {0, 0}, {10, 10}, &front); }, "Child"},
        RaycastCase{"NotAPointerTarget",
                    [](auto&, auto&, eng::Node& front) { front.RequireComponent<eng::Image>().SetRaycastTarget(false); }, "Back"},
        RaycastCase{"Inactive", [](auto&, auto&, eng::Node& front) { front.SetActive(false); }, "Back"},
        RaycastCase{"GroupAtAlphaZero", [](auto&, auto&, eng::Node& front) { GroupOn(front).SetAlpha(0); }, "Back"},
        RaycastCase{"GroupNotBlocking", [](auto&, auto&, eng::Node& front) { GroupOn(front).SetBlocksPointer(false); }, "Back"},
        RaycastCase{"GroupAboveNotBlocking",
                    [](RaycastTest& t, eng::Node&, eng::Node& front) {
                        GroupOn(front).SetBlocksPointer(false);
                        t.Panel("Child", {0, 0}, {10, 10}, &front);
                    },
                    "Back"},
        RaycastCase{"GroupNotInteractableStillCovers",
                    [](auto&, auto&, eng::Node& front) { GroupOn(front).SetInteractable(false); }, "Front"},
        RaycastCase{"MaskCutsOffWhatLiesOutside",
                    [](RaycastTest& t, eng::Node&, eng::Node&) {
                        eng::Node& mask = t.Rect("Mask", {200, 0}, {50, 50});
                        mask.AddComponent<eng::RectMask>();
                        t.Panel("Spill", {-200, 0}, {500, 500}, &mask); // covers the centre, but outside its mask
                    },
                    "Front"},
        RaycastCase{"LaterCanvasIsOnTop",
                    [](RaycastTest& t, eng::Node&, eng::Node&) {
                        eng::Node& overlay = t.TheScene().CreateRoot("Overlay");
                        overlay.AddComponent<eng::Canvas>();
                        t.Panel("Blocker", {0, 0}, {640, 360}, &overlay);
                    },
                    "Blocker"}),
    [](const auto& info) { return std::string(info.param.name); });

using LetterboxTest = dktest::UiTest;

TEST_F(LetterboxTest, PointsInTheBarsHitNothing) {
    E().Gfx().SetScreen({1920, 720}); // 2 px a unit; 320 px bars left and right
    canvas->SetFit(eng::CanvasFit::Letterbox);
    Panel("Wide", {0, 0}, {2000, 2000});
    eng::RaycastHit hit;
    EXPECT_TRUE(eng::UiEvents().Raycast({330, 360}, hit));
    EXPECT_FALSE(eng::UiEvents().Raycast({310, 360}, hit)) << "in the bar";
}

} // namespace
