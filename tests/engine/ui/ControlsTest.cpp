// Controls: button tints per state, tint cross-fades on real or game time,
// scroll views (drag, glide, wheel, scroll bar) and the grid and fitter.
#include <gmock/gmock.h>

#include "engine/scene/Node.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "support/UiFixture.h"

namespace {

using eng::PointerInput;
using eng::Selectable;
using eng::Vec2;

class ControlsTest : public dktest::UiTest {
protected:
    void Settle() { E().RunSeconds(0.2); } // past every fade
};

TEST_F(ControlsTest, AButtonTintsItsGraphicForEachState) {
    eng::Image& image = Panel("Button", {0, 0}, {80, 30});
    auto& button = image.GetNode().AddComponent<eng::Button>();
    const eng::ColorBlock c = button.Colors();
    // One pointer event with the state and tint expected after it. The state carries over from
    // step to step, so the order matters: a pressed button turns Normal when the pointer leaves,
    // Pressed again when it returns, and Highlighted when it is released on the button.
    struct Step {
        PointerInput::Type input;
        Vec2 at;
        Selectable::State state;
        eng::Color4 tint;
    };
    for (const Step& s : {Step{PointerInput::Type::Move, {0, 0}, Selectable::State::Highlighted, c.highlighted},
                          Step{PointerInput::Type::Down, {0, 0}, Selectable::State::Pressed, c.pressed},
                          Step{PointerInput::Type::Move, {200, 0}, Selectable::State::Normal, c.normal},
                          Step{PointerInput::Type::Move, {0, 0}, Selectable::State::Pressed, c.pressed},
                          Step{PointerInput::Type::Up, {0, 0}, Selectable::State::Highlighted, c.highlighted}}) {
        Mouse(s.input, s.at);
        // The tint fades to its new value, so an exact comparison has to wait until the fade is
        // over.
        Settle();
        EXPECT_EQ(button.CurrentState(), s.state);
        EXPECT_EQ(image.RenderTint(), s.tint);
    }
    // The group sits on the button's own node, which is enough to switch the button off.
    image.GetNode().AddComponent<eng::CanvasGroup>().SetInteractable(false);
    Settle();
    EXPECT_EQ(button.CurrentState(), Selectable::State::Disabled) << "a group above turns it off";
    EXPECT_EQ(image.RenderTint(), c.disabled);
    EXPECT_EQ(image.GetColor(), (eng::Color4{1, 1, 1, 1})) << "the tint never touches the colour";
}

TEST_F(ControlsTest, TheFocusRingShowsOnlyWhileTheKeysSelectAnInteractableControl) {
    eng::Image& image = Panel("Button", {0, 0}, {80, 30});
    auto& button = image.GetNode().AddComponent<eng::Button>();
    eng::Image& ring = Panel("Ring", {0, 0}, {88, 38});
    // Off from the start, so the check after the hover shows that highlighting alone does not turn
    // it on.
    ring.SetEnabled(false);
    button.SetFocusRing(&ring);
    Mouse(PointerInput::Type::Move, {0, 0});
    Settle();
    EXPECT_FALSE(ring.Enabled()) << "a pointer over it highlights it without the ring";
    // From here on there is no Settle: the ring has to switch within the call itself, without
    // waiting for a frame.
    button.SetSelectionShown(true);
    EXPECT_TRUE(ring.Enabled()) << "selected by the keys while already highlighted";
    button.SetInteractable(false);
    EXPECT_FALSE(ring.Enabled()) << "a disabled control takes no keys";
    // The selection is not set again, so the button must have remembered it while it was disabled.
    button.SetInteractable(true);
    EXPECT_TRUE(ring.Enabled());
    button.SetSelectionShown(false);
    EXPECT_FALSE(ring.Enabled());
}

TEST_F(ControlsTest, CrossFadesRunOnRealTimeWhenAsked) {
    eng::Image& onReal = Panel("Real", {0, 0}, {10, 10});
    eng::Image& onGame = Panel("Game", {0, 0}, {10, 10});
    const eng::Color4 grey{0.5f, 0.5f, 0.5f, 1};
    E().Clock().SetTimeScale(0); // paused, as a settings window pauses the game
    onReal.CrossFadeColor(grey, 0.3f, true);
    onGame.CrossFadeColor(grey, 0.3f, false);
    // Half of the 0.3 s fade from 1 to 0.5 gives 0.75; the tolerance allows for about a frame of
    // difference.
    E().RunFrames(9); // 0.15 s of real time
    EXPECT_NEAR(onReal.RenderTint().r, 0.75f, 0.02f);
    EXPECT_EQ(onGame.RenderTint().r, 1) << "game time stands still";
    // 21 frames make 0.35 s, past the end of the fade, so the tint must now be exactly the target.
    E().RunFrames(12);
    EXPECT_EQ(onReal.RenderTint(), grey);
    onReal.CrossFadeColor({1, 1, 1, 0.2f}, 0, true, false);
    EXPECT_EQ(onReal.RenderTint(), (eng::Color4{1, 1, 1, 1})) << "0 s sets at once; without alpha the alpha stays";
}

class ScrollViewTest : public ControlsTest {
protected:
    void SetUp() override {
        ControlsTest::SetUp();
        // A 100 x 100 viewport over a 100 x 400 column of ten 40-unit rows, top aligned.
        eng::Node& view = Panel("View", {0, 0}, {100, 100}).GetNode();
        scroll = &view.AddComponent<eng::ScrollRect>();
        content = &Rect("Content", {0, 0}, {0, 0}, &view).RequireComponent<eng::RectTransform>();
        // Hangs from the viewport's top edge, so y is 0 at the top and grows as the content moves
        // up. ContentY therefore reads as the distance scrolled, from 0 to 400 - 100 = 300.
        content->SetAnchoring({{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 400}});
        // Rows are placed by their centres: Row0 at -20 spans 0 to -40, and Row9 at -380 ends at
        // -400, the content's lower edge.
        for (int i = 0; i < 10; ++i) Panel("Row" + std::to_string(i), {0, -20.0f - 40.0f * i}, {100, 40}, &content->GetNode());
        eng::Node& bar = Panel("Bar", {60, 0}, {10, 100}).GetNode();
        eng::Node& handle = Rect("Handle", {0, 0}, {0, 0}, &bar);
        handle.AddComponent<eng::Image>();
        scrollbar = &bar.AddComponent<eng::Scrollbar>();
        scrollbar->SetHandle(&handle.RequireComponent<eng::RectTransform>());
        scroll->SetContent(content);
        scroll->SetVerticalScrollbar(scrollbar);
        // Clamping and no inertia make the position exact as soon as a drag ends: nothing
        // overshoots the edge or glides on after the release.
        scroll->SetMovement(eng::MovementType::Clamped);
        scroll->SetInertia(false);
        E().Step();
    }
    float ContentY() { return content->AnchoredPosition().y; }
    // Moves in four steps, as a hand would: from 0 to 60 the pointer passes 15, 30, 45 and 60. The
    // last move already reaches the end point, so the release adds no distance.
    void Drag(Vec2 from, Vec2 to) {
        Mouse(PointerInput::Type::Down, from);
        for (int i = 1; i <= 4; ++i) Mouse(PointerInput::Type::Move, Lerp(from, to, i / 4.0f));
        Mouse(PointerInput::Type::Up, to);
    }
    eng::ScrollRect* scroll = nullptr;
    eng::Scrollbar* scrollbar = nullptr;
    eng::RectTransform* content = nullptr;
};

TEST_F(ScrollViewTest, DraggingMovesTheContentAndTheWheelScrollsWithinBounds) {
    Drag({0, 0}, {0, 60}); // pull up by 60: shows rows further down
    EXPECT_NEAR(ContentY(), 60, 0.01);
    // The position counts from 1 at the top to 0 at the bottom: 1 - 60 / 300 = 0.8.
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0.8f, 0.01) << "300 units hidden, 60 scrolled";
    // A notch scrolls 24 units, so 20 notches down ask for 60 + 480 = 540, well past the limit of
    // 300. The event is only queued here and takes effect in the Step after it.
    eng::UiEvents().QueuePointer({PointerInput::Type::Wheel, eng::kMousePointerId, false, Screen({0, 0}), {0, -20}});
    E().Step();
    EXPECT_NEAR(ContentY(), 300, 0.01) << "clamped at the bottom";
    eng::UiEvents().QueuePointer({PointerInput::Type::Wheel, eng::kMousePointerId, false, Screen({0, 0}), {0, 1}});
    E().Step();
    EXPECT_NEAR(ContentY(), 300 - 24, 0.01) << "one notch up";
}

TEST_F(ScrollViewTest, ADragIsNoClickAndTheScrollBarFollows) {
    auto& row = content->GetNode().FindChild("Row0")->AddComponent<eng::Button>();
    int clicks = 0;
    row.OnClick().AddListener([&] { ++clicks; });
    // Row0 covers 10 to 50 in the viewport, so the press lands on its button. Scrolled by 60, it
    // covers 70 to 110, beyond the viewport's edge at 50, and the later tap cannot reach it.
    Drag({0, 30}, {0, 90});
    EXPECT_EQ(clicks, 0) << "the press became a drag";
    Tap({0, 30});
    EXPECT_EQ(clicks, 0) << "Row0 scrolled away; Row1 has no button";
    E().Step();
    // The bar's size is the visible share of the content, 100 / 400, and its value is the scroll
    // position, 1 - 60 / 300.
    EXPECT_NEAR(scrollbar->Size(), 0.25f, 0.01);
    EXPECT_NEAR(scrollbar->Value(), 0.8f, 0.01);
    // The link works in both directions: a value of 0 means the bottom, which moves the content to
    // 300.
    scrollbar->SetValue(0); // the player drags the bar to the bottom
    E().Step();
    EXPECT_NEAR(ContentY(), 300, 0.01);
}

TEST_F(ControlsTest, TheGridPlacesCellsAndTheFitterSizesToThem) {
    eng::Node& list = Rect("List", {0, 0}, {100, 0});
    auto& grid = list.AddComponent<eng::GridLayout>();
    grid.SetCellSize({30, 20});
    grid.SetSpacing({5, 4});
    grid.SetConstraint(eng::GridConstraint::FixedColumnCount, 3);
    auto& fitter = list.AddComponent<eng::ContentSizeFitter>();
    fitter.SetVerticalFit(eng::FitMode::PreferredSize);
    // The cells start at 1 x 1, so the sizes checked below can only come from the grid.
    for (int i = 0; i < 7; ++i) Rect("Cell" + std::to_string(i), {0, 0}, {1, 1}, &list);
    auto& rect = list.RequireComponent<eng::RectTransform>();
    // Seven cells in three columns need three rows, 68 high. The width of 100 is just what three
    // cells and two gaps take, 3 * 30 + 2 * 5.
    EXPECT_EQ(rect.Size(), (Vec2{100, 3 * 20 + 2 * 4})) << "three rows";
    EXPECT_EQ(grid.FirstChild(), &list.FindChild("Cell0")->RequireComponent<eng::RectTransform>());
    struct CellCase {
        int index;
        Vec2 anchored; // from the top-left corner: x + half a cell, -(y + half a cell)
    };
    // A column is 30 + 5 = 35 wide and a row 20 + 4 = 24 high. Cell 4 is in column 1 and row 1, so
    // x = 35 + 15 = 50 and y = -(24 + 10) = -34.
    for (const CellCase& c : {CellCase{0, {15, -10}}, CellCase{2, {85, -10}}, CellCase{4, {50, -34}}, CellCase{6, {15, -58}}}) {
        const auto& cell = list.Child(static_cast<std::size_t>(c.index)).RequireComponent<eng::RectTransform>();
        EXPECT_EQ(cell.AnchoredPosition(), c.anchored) << "cell " << c.index;
        EXPECT_EQ(cell.Size(), (Vec2{30, 20}));
    }
    // Filling now starts at the lower right and runs left, then up. Cell 0 takes column 2 of the
    // bottom row, and cell 6, first of the third row filled, takes column 2 of the top row.
    grid.SetStartCorner(eng::Corner::LowerRight);
    rect.SetSizeDelta({100, 68});
    EXPECT_EQ(rect.Size(), (Vec2{100, 68})) << "the query lays the grid out again";
    EXPECT_EQ(list.Child(0).RequireComponent<eng::RectTransform>().AnchoredPosition(), (Vec2{85, -58}))
        << "the first cell sits in the lower-right corner";
    EXPECT_EQ(list.Child(6).RequireComponent<eng::RectTransform>().AnchoredPosition(), (Vec2{85, -10}));
}

TEST_F(ControlsTest, AFittedLabelGrowsWithItsText) {
    eng::Node& node = Rect("Text", {0, 0}, {120, 10});
    auto& label = node.AddComponent<eng::Label>();
    label.SetFontSize(12);
    label.SetText("今天的特价菜");
    auto& fitter = node.AddComponent<eng::ContentSizeFitter>();
    fitter.SetVerticalFit(eng::FitMode::PreferredSize);
    auto& rect = node.RequireComponent<eng::RectTransform>();
    // Six characters of 12 units take 72 of the 120 available, so this is the height of a single
    // line.
    const float oneLine = rect.Size().y;
    EXPECT_GT(oneLine, 12);
    label.SetText("今天的特价菜是香辣炎龙咖喱，一份只要九十九金币。");
    rect.SetSizeDelta(rect.SizeDelta()); // a setter marks the canvas for a new layout
    // At 12 units a character, 120 holds ten, so the 24 characters wrap as 10, 10 and 4.
    EXPECT_NEAR(rect.Size().y, 3 * oneLine, oneLine * 0.5f) << "three lines of ten characters";
    // Now the width follows the text as well, 24 * 12 = 288, so nothing has to wrap and the height
    // goes back to one line.
    fitter.SetHorizontalFit(eng::FitMode::PreferredSize);
    rect.SetSizeDelta(rect.SizeDelta());
    EXPECT_NEAR(rect.Size().x, 24 * 12, 2) << "one line as wide as the text";
    EXPECT_NEAR(rect.Size().y, oneLine, 0.5f);
}

} // namespace
