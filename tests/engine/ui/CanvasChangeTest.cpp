// A canvas lays out again only when something under it changed: a frame in
// which nothing changed keeps the last layout, and every kind of change the
// layout reads brings a new one that draws what a layout from scratch draws.
#include <gmock/gmock.h>

#include <functional>

#include "engine/render/DrawList.h"
#include "engine/render/Graphics.h"
#include "engine/render/SpriteAtlases.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "support/UiFixture.h"

namespace {

// Builds one small scene with a target for each kind of change: a panel with a group, a child, a
// fitted label and a button. SetUp ends with a drawn frame, so the tests count layouts from an
// existing one.
class CanvasChangeTest : public dktest::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        panel = &Panel("Panel", {-100, 0}, {120, 80});
        group = &panel->GetNode().AddComponent<eng::CanvasGroup>();
        // Sits under the panel, so scaling the panel or changing its group's alpha reaches this
        // graphic as well.
        child = &Panel("Child", {0, 10}, {40, 20}, &panel->GetNode());
        eng::Node& fitted = Rect("Fitted", {100, 0}, {10, 10});
        label = &fitted.AddComponent<eng::Label>();
        label->SetText("开张");
        auto& fitter = fitted.AddComponent<eng::ContentSizeFitter>();
        // Makes the node's width follow the label, which turns the text and font size into
        // something the layout reads.
        fitter.SetHorizontalFit(eng::FitMode::PreferredSize);
        button = &Panel("Button", {0, -100}, {60, 30}).GetNode().AddComponent<eng::Button>();
        Draw();
    }
    // One drawn frame: the canvas draws what its kept or new layout says.
    const eng::DrawList& Draw() {
        E().Step();
        drawn.Clear();
        canvas->CollectOverlay(drawn, {E().Gfx().Screen()});
        // Refers to the member, which the next Draw empties and fills again; keep a copy to hold
        // on to a frame.
        return drawn;
    }
    eng::Image* panel = nullptr;
    eng::Image* child = nullptr;
    eng::CanvasGroup* group = nullptr;
    eng::Label* label = nullptr;
    eng::Button* button = nullptr;
    eng::DrawList drawn;
};

TEST_F(CanvasChangeTest, AFrameWithoutChangesKeepsTheLayout) {
    const std::uint64_t before = canvas->LayoutCount();
    for (int i = 0; i < 5; ++i) Draw();
    EXPECT_EQ(canvas->LayoutCount(), before);
    panel->SetColor({1, 0, 0, 1}); // drawn from the graphic itself, not from the layout
    EXPECT_EQ(Draw().Items()[0].tint, (eng::Color4{1, 0, 0, 1}));
    EXPECT_EQ(canvas->LayoutCount(), before);
}

TEST_F(CanvasChangeTest, EveryChangeTheLayoutReadsLaysOutAgain) {
    const eng::Sprite& sprite = E().Gfx().Atlases().GetSprite("SpriteAtlas", "panel");
    // The cases share one scene and run in order, each on top of the last. Switching the child on
    // needs the case that switched it off, and the reordering needs the sibling Late, added just
    // before it.
    const struct {
        const char* what;
        std::function<void()> change;
    } cases[] = {
        {"a node moved", [&] { child->GetNode().SetLocalPosition({5, -3, 0}); }},
        {"a node turned", [&] { child->GetNode().SetLocalRotation(30); }},
        {"a node scaled", [&] { panel->GetNode().SetLocalScale({2, 1, 1}); }},
        {"a node switched off", [&] { child->GetNode().SetActive(false); }},
        {"a node switched on", [&] { child->GetNode().SetActive(true); }},
        {"a rect resized", [&] { child->GetNode().RequireComponent<eng::RectTransform>().SetSizeDelta({70, 10}); }},
        {"a group's alpha", [&] { group->SetAlpha(0.5f); }},
        {"a child added", [&] { Panel("Late", {0, -20}, {10, 10}, &panel->GetNode()); }},
        {"siblings reordered", [&] { child->GetNode().SetSiblingIndex(1); }},
        {"a node moved to another parent", [&] { child->GetNode().SetParent(root, false); }},
        {"a fitted label's text", [&] { label->SetText("今天开张"); }},
        {"a fitted label's size", [&] { label->SetFontSize(30); }},
        {"a graphic no longer hit", [&] { panel->SetRaycastTarget(false); }},
        {"a sprite swapped", [&] { panel->SetSprite(&sprite); }},
        {"a control switched off", [&] { button->SetInteractable(false); }},
        {"a graphic disabled", [&] { child->SetEnabled(false); }},
    };
    for (const auto& c : cases) {
        const std::uint64_t before = canvas->LayoutCount();
        c.change();
        const eng::DrawList kept = Draw();
        EXPECT_GT(canvas->LayoutCount(), before) << c.what;
        // Taken before MarkDirty, so that it still describes the layout the change itself brought
        // about.
        const std::size_t selectables = canvas->Selectables().size();
        canvas->MarkDirty(); // the same frame, laid out from scratch
        eng::DrawList anew;
        // No Step runs between the two lists, so fades such as the button's stand still and a
        // difference can only come from the layout.
        canvas->CollectOverlay(anew, {E().Gfx().Screen()});
        // Has to stop the test on a mismatch, because the loop indexes both lists by the length of
        // the first.
        ASSERT_EQ(kept.Size(), anew.Size()) << c.what;
        for (std::size_t i = 0; i < kept.Size(); ++i) {
            EXPECT_EQ(kept.Items()[i].dest, anew.Items()[i].dest) << c.what << ", item " << i;
            EXPECT_EQ(kept.Items()[i].tint, anew.Items()[i].tint) << c.what << ", item " << i;
        }
        EXPECT_EQ(selectables, canvas->Selectables().size()) << c.what;
    }
}

} // namespace
