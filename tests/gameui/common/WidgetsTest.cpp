// The presentation widgets: the button's press look with sinking children,
// the 16:9 width limit, and the label outline handed to the label while the
// component is enabled.
#include <gmock/gmock.h>

#include "engine/render/Graphics.h"
#include "engine/render/SpriteAtlases.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "support/UiFixture.h"
#include "gameui/common/BtnSpChangeWithOffset.h"
#include "gameui/common/CoverParent.h"
#include "gameui/common/MaxWidth.h"
#include "gameui/common/TMPOutline.h"

namespace {

using eng::PointerInput;
using eng::Vec2;
using WidgetsTest = dktest::UiTest;

TEST_F(WidgetsTest, APressedButtonShowsItsPressedSpriteAndSinksItsChildrenButTheExcludedOnes) {
    // Sprites are compared by address below, so the widget has to show these very atlas entries
    // and not copies.
    const eng::Sprite& normal = E().Gfx().Atlases().GetSprite("SpriteAtlas", "button");
    const eng::Sprite& pressed = E().Gfx().Atlases().GetSprite("SpriteAtlas", "buttonPressed");
    eng::Image& image = Panel("Button", {0, 0}, {100, 40});
    image.SetSprite(&normal);
    eng::Node& label = Rect("Label", {0, 2}, {80, 20}, &image.GetNode());
    eng::Node& badge = Rect("Badge", {40, 15}, {10, 10}, &image.GetNode());
    auto* widget = std::make_unique<BtnSpChangeWithOffset>().release();
    // The fields are filled in before the widget joins the node, so it has its sprites, offset and
    // exclusions from the start. The node takes ownership then, and the plain pointer serves just
    // for this setup.
    widget->Normal = &normal;
    widget->Pressed = &pressed;
    widget->Offset = {0, -4};
    widget->OffsetExclude = {eng::Ref<eng::Node>(&badge)};
    image.GetNode().AddComponent(std::unique_ptr<eng::Component>(widget));
    auto pos = [](eng::Node& n) { return n.RequireComponent<eng::RectTransform>().AnchoredPosition(); };

    // Pressing adds the offset to the children's positions: the label goes from y = 2 to 2 - 4 =
    // -2, while the excluded badge stays at 15.
    Mouse(PointerInput::Type::Down, {0, 0});
    EXPECT_EQ(image.GetSprite(), &pressed);
    EXPECT_EQ(pos(label), (Vec2{0, -2}));
    EXPECT_EQ(pos(badge), (Vec2{40, 15}));
    Mouse(PointerInput::Type::Move, {300, 0}); // released off the button: the up still comes
    Mouse(PointerInput::Type::Up, {300, 0});
    EXPECT_EQ(image.GetSprite(), &normal);
    // The release brings back the exact old position, so repeated presses can't make the label
    // drift.
    EXPECT_EQ(pos(label), (Vec2{0, 2}));
}

TEST_F(WidgetsTest, MaxWidthKeepsSixteenByNineOfTheHeightWithinTheParent) {
    struct Case {
        float parentWidth, expected;
    };
    // The parent is 900 high, and 900 * 16 / 9 = 1600. A 2000 wide parent leaves room for that; a
    // 1200 wide one is narrower, so its own width is the limit.
    for (const Case c : {Case{2000, 1600}, Case{1200, 1200}}) {
        eng::Node& parent = Rect("Parent", {0, 0}, {c.parentWidth, 900});
        eng::Node& panel = Rect("Panel", {0, 0}, {50, 0}, &parent);
        auto& rect = panel.RequireComponent<eng::RectTransform>();
        // Both horizontal anchors meet at the middle, so SizeDelta.x is the width itself. The
        // vertical ones span the parent, so a SizeDelta.y of 0 means its full height.
        rect.SetAnchorMin({0.5f, 0});
        rect.SetAnchorMax({0.5f, 1});
        panel.AddComponent<MaxWidth>();
        E().Step();
        // The layout sizes it: the rect as laid out is what is drawn.
        EXPECT_EQ(rect.Rect().Width(), c.expected) << c.parentWidth;
        EXPECT_EQ(rect.SizeDelta(), (Vec2{c.expected, 0})) << c.parentWidth;
        // The parent takes its panel with it, and the step lets the removal finish before the next
        // case builds nodes of the same names.
        parent.Destroy();
        E().Step();
    }
}

TEST_F(WidgetsTest, CoverParentGrowsAPictureAboutItsPivotUntilItCoversTheParent) {
    struct Case {
        Vec2 parent, pivot, position, expected;
    };
    const Vec2 centre{0.5f, 0.5f}, hearth{0.7209302f, 0.6222222f}; // the kitchen's: under the wok at (190, 44)
    const Case cases[] = {
        {{640, 360}, centre, {0, 0}, {860, 360}},            // drawn for it
        {{840, 360}, centre, {0, 0}, {860, 360}},            // 21:9 still covered
        {{640, 480}, centre, {0, 0}, {1146.6667f, 480}},     // 4:3: the height decides
        {{1000, 360}, centre, {0, 0}, {1000, 418.6047f}},    // wider than drawn: the width decides
        {{640, 360}, hearth, {190, 44}, {860, 360}},         // an exact fit stays
        {{640, 480}, hearth, {190, 44}, {1239.4117f, 518.8235f}}, // the top edge is the farthest from the pivot
    };
    // The picture keeps its shape and grows by the largest factor an edge needs, at least 1. About
    // the centre, 640x480 needs 480 / 360 = 1.333, so 860 becomes 1146.67. About the hearth the
    // top edge decides: the parent's top is 240 - 44 = 196 above the pivot and the picture's is
    // 136, so the factor is 1.441 and the width 1239.41.
    for (const Case& c : cases) {
        eng::Node& parent = Rect("Parent", {0, 0}, c.parent);
        eng::Node& room = Rect("Room", {0, 0}, {860, 360}, &parent);
        auto& rect = room.RequireComponent<eng::RectTransform>();
        rect.SetPivot(c.pivot);
        rect.SetAnchoredPosition(c.position);
        // Size is the size the picture was drawn for, the base for the factor; the position set
        // above must hold while it grows.
        room.AddComponent<CoverParent>().Size = {860, 360};
        E().Step();
        const Vec2 size{rect.Rect().Width(), rect.Rect().Height()};
        EXPECT_EQ(rect.SizeDelta(), size);
        EXPECT_NEAR(size.x, c.expected.x, 0.01f) << c.parent.x << "x" << c.parent.y << " pivot " << c.pivot.x;
        EXPECT_NEAR(size.y, c.expected.y, 0.01f) << c.parent.x << "x" << c.parent.y << " pivot " << c.pivot.x;
        parent.Destroy();
        E().Step();
    }
}

// The outline component sits on a node of its own and points to the label on another, so the tests
// can move it from label to label. The first Step after attaching it hands the outline over, so a
// test starts with the label outlined.
class OutlineTest : public dktest::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        holder = &Rect("Outline", {10, 20}, {120, 30});
        label = &Rect("Name", {10, 20}, {120, 30}).AddComponent<eng::Label>();
        label->SetText("<color=red>暮色</color>厨房");
        auto owned = std::make_unique<Quorvane::TMPOutline>();
        // Kept before the move, since holder owns the component from then on.
        outline = owned.get();
        outline->OriginText = label;
        outline->OffsetLen = 2;
        outline->FontColor = {0.2f, 0.1f, 0.1f, 1};
        holder->AddComponent(std::move(owned));
        E().Step();
    }
    eng::Node* holder = nullptr;
    eng::Label* label = nullptr;
    Quorvane::TMPOutline* outline = nullptr;
};

TEST_F(OutlineTest, TheLabelCarriesTheOutlineWhileTheComponentIsEnabled) {
    // Eight directions clockwise from the top, each axis scaled by OffsetLen 2. The diagonals are
    // (2, 2), not shortened to length 2, so they reach farther than the straight ones.
    const std::vector<Vec2> expected{{0, 2}, {2, 2}, {2, 0}, {2, -2}, {0, -2}, {-2, -2}, {-2, 0}, {-2, 2}};
    EXPECT_EQ(label->OutlineOffsets(), expected);
    EXPECT_EQ(label->OutlineColor(), outline->FontColor);
    EXPECT_EQ(holder->ChildCount(), 0u) << "no copies of the label";
    EXPECT_EQ(label->Text(), "<color=red>暮色</color>厨房") << "the label keeps its colours";

    // Switching the component off takes the outline away and switching it on restores it, with no
    // call to Refresh.
    outline->SetEnabled(false);
    EXPECT_FALSE(label->HasOutline());
    outline->SetEnabled(true);
    EXPECT_EQ(label->OutlineOffsets(), expected);

    // Changed fields are handed on by Refresh. With four directions left, the label gets four
    // offsets.
    outline->OffsetDir.resize(4);
    outline->Refresh();
    EXPECT_EQ(label->OutlineOffsets().size(), 4u);

    auto& other = Rect("Other", {10, 60}, {120, 30}).AddComponent<eng::Label>();
    // The component has to remember which label it served last: the field already names the new
    // one when Refresh runs, yet the old label must lose its outline.
    outline->OriginText = &other;
    outline->Refresh();
    EXPECT_FALSE(label->HasOutline()) << "the label it left";
    EXPECT_EQ(other.OutlineOffsets().size(), 4u);

    // Without a label, Refresh still has to clear the one it served before.
    outline->OriginText = nullptr;
    outline->Refresh();
    EXPECT_FALSE(other.HasOutline());
}

} // namespace
