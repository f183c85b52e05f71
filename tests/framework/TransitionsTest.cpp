// Transition components: fade and move timings, the pointer flag, snapping back
// on enable, per-frame easing towards a target, rounded fitted sizes.
#include <gmock/gmock.h>

#include "gamecore/CoreComponents.h"
#include "framework/FrameworkComponents.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "framework/ui/LayoutAdapters.h"
#include "framework/ui/Transitions.h"
#include "support/EngineFixture.h"

namespace {

class TransitionsTest : public dktest::EngineTest {
protected:
    // The base setup comes first because E() is used right after it. The component types are
    // registered before a test adds them to nodes.
    void SetUp() override {
        EngineTest::SetUp();
        dk::RegisterCoreComponents(E().Components());
        dk::RegisterFrameworkComponents(E().Components(), E().Behaviours());
        scene = &E().Scenes().Adopt(std::make_unique<eng::Scene>("S"), eng::LoadMode::Additive);
    }
    // Borrowed: Adopt takes the unique_ptr, so the scene belongs to the engine.
    eng::Scene* scene = nullptr;
};

TEST_F(TransitionsTest, AlphaFadesTakeTimeInProportionAndStopCatchingTapsAtOnce) {
    auto& node = scene->CreateRoot("Panel");
    auto& group = node.AddComponent<eng::CanvasGroup>();
    auto& fade = node.AddComponent<TransitionCanvasGroupAlpha>();
    // Starting at 0.5 leaves half of the full range to cover, which takes 0.15 s; a fade from 1 to
    // 0 would take 0.3 s. Eight frames fall just short of the end and ten pass it.
    group.SetAlpha(0.5f);
    fade.SetAlpha(0, false);
    EXPECT_FALSE(group.BlocksPointer()) << "taps pass through from the first moment";
    E().RunFrames(8); // 0.133 s
    EXPECT_GT(group.Alpha(), 0);
    E().RunFrames(2); // 0.167 s > 0.15 s
    EXPECT_FLOAT_EQ(group.Alpha(), 0);
    // The first call applies the alpha at once. The second asks for a fade to the value already
    // reached, and must neither restart from elsewhere nor turn the pointer flag off.
    fade.SetAlpha(1, true);
    fade.SetAlpha(1, false);
    EXPECT_TRUE(group.BlocksPointer());
    EXPECT_FLOAT_EQ(group.Alpha(), 1);
}

TEST_F(TransitionsTest, AnchoredMovesTakeDistanceOverSpeedAndSnapWhenReEnabled) {
    auto& node = scene->CreateRoot("Entry");
    auto& rect = node.AddComponent<eng::RectTransform>();
    auto& move = node.AddComponent<TransitionAnchoredPosition>();
    move.SetAPos({15, 0}, false); // 15 units at speed 8: 1.875 s
    E().RunSeconds(1.8);
    EXPECT_LT(rect.AnchoredPosition().x, 15);
    // At 1.8 s the move still has 0.075 s to go. Switching the node off and on must not leave it
    // stranded short of the target or make it resume.
    node.SetActive(false);
    node.SetActive(true);
    EXPECT_FLOAT_EQ(rect.AnchoredPosition().x, 15) << "re-enabled mid-move: placed at the target";
}

TEST_F(TransitionsTest, PositionClosesASixthOfTheGapPerFrameAtSpeedTen) {
    auto& node = scene->CreateRoot("Pin");
    auto& t = node.AddComponent<TransitionPosition>();
    t.SetLocalPos({6, 0, 0}, false);
    E().Step(); // starts
    // The position after the first step is taken as the base, so the check does not depend on how
    // far that step already moved.
    const float before = node.LocalPosition().x;
    E().Step();
    // Speed 10 times a frame of 1/60 s gives a share of 1/6 of the remaining gap. In the long
    // frame below, 10 times 0.2 is 2, and the share stops at the whole gap instead of
    // overshooting.
    EXPECT_NEAR(node.LocalPosition().x - before, (6 - before) / 6, 1e-4);
    E().Step(0.2); // a long frame jumps to the target
    EXPECT_FLOAT_EQ(node.LocalPosition().x, 6);
}

TEST_F(TransitionsTest, TintLeavesTheGraphicAButtonTintsItself) {
    auto& node = scene->CreateRoot("Action");
    auto& image = node.AddComponent<eng::Image>();
    auto& button = node.AddComponent<eng::Button>();
    // The exception needs both settings: the image is the button's target and the button works by
    // colour tint. If both components tinted the image, they would overwrite each other.
    button.SetTargetGraphic(&image);
    button.SetTransition(eng::SelectionTransition::ColorTint);
    auto& label = node.CreateChild("Label").AddComponent<eng::Label>();
    auto& tint = node.AddComponent<TransitionUIColor>();
    tint.SetColor({0.5f, 0.5f, 0.5f, 1}, true);
    E().Step();
    EXPECT_FLOAT_EQ(label.RenderTint().r, 0.5f) << "the button's other graphics grey out";
    EXPECT_FLOAT_EQ(image.RenderTint().r, 1.0f) << "the button keeps tinting its own graphic";
}

// Calls the inherited AdjustSize directly, so the rounding can be checked without a node or a
// layout pass.
struct RoundingProbe : ContentSizeFitterInt {
    float Adjust(float size) const { return AdjustSize(eng::Axis::Horizontal, size); }
};

TEST(ContentSizeFitterInt, RoundsFittedSizesUpToWholeUnits) {
    RoundingProbe fitter;
    // Rounding goes up, not to the nearest: 3.2 becomes 4 and 120.01 becomes 121, so content never
    // gets less room than it measured. A whole size such as 5 stays as it is.
    EXPECT_FLOAT_EQ(fitter.Adjust(120.01f), 121);
    EXPECT_FLOAT_EQ(fitter.Adjust(5.0f), 5);
    EXPECT_FLOAT_EQ(fitter.Adjust(3.2f), 4);
}

} // namespace
