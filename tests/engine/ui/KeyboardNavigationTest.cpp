// Keyboard navigation over live controls: which control an arrow or Tab
// reaches from where, what the keys skip (hidden, inactive, not interactable,
// not navigable, covered by a modal panel), a slider taking left and right,
// and Enter pressing only what the keys chose.
#include <gmock/gmock.h>

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "support/UiFixture.h"

namespace {

using eng::NavigationInput;
using eng::Vec2;
using testing::ElementsAre;
using testing::IsEmpty;

// Tests share one grid of buttons and drive it a key at a time through Key. Clicks land in journal
// under the button's name, so a test can tell which control was pressed as well as which is
// selected.
class KeyboardNavigationTest : public dktest::UiTest {
protected:
    // Two rows of three and a wide bar below them:
    //   A B C
    //   D E F
    //   Wide---
    void SetUp() override {
        UiTest::SetUp();
        // Columns lie 200 units apart and rows 100, and canvas y grows upwards, so A at (-200,
        // 100) is top left. The first entry spells out std::pair because the type of the whole
        // list is deduced from it.
        for (const auto& [name, at] : {std::pair{"A", Vec2{-200, 100}}, {"B", {0, 100}}, {"C", {200, 100}},
                                       {"D", {-200, 0}}, {"E", {0, 0}}, {"F", {200, 0}}})
            MakeButton(name, at);
        MakeButton("Wide", {0, -100}, {480, 30});
    }
    // With a null parent the placement is left to Panel; the modal test passes its backdrop to
    // nest buttons inside it.
    eng::Button& MakeButton(const std::string& name, Vec2 at, Vec2 size = {80, 30}, eng::Node* parent = nullptr) {
        auto& button = Panel(name, at, size, parent).GetNode().AddComponent<eng::Button>();
        // The name is copied into the listener, since the caller's string may be a temporary that
        // is gone long before a click.
        button.OnClick().AddListener([this, name] { journal.push_back(name); });
        return button;
    }
    // The result of Find is dereferenced unchecked, so the name must belong to an existing node.
    eng::Node& Node(const std::string& name) { return *root->Find(name); }
    // Input is only queued, so a frame has to run before the selection can be read. Returns the
    // selected node's name, or an empty string when nothing is selected.
    std::string Key(NavigationInput in) {
        eng::UiEvents().QueueNavigation(in);
        E().Step();
        eng::Node* s = eng::UiEvents().Selected();
        return s ? s->Name() : "";
    }
    void Select(const std::string& name) { eng::UiEvents().SetSelected(&Node(name), true); }
    std::vector<std::string> journal;
};

TEST_F(KeyboardNavigationTest, ArrowsReachTheNearestControlThatWay) {
    struct Case {
        const char* from;
        NavigationInput arrow;
        // The same name as in from means that the arrow finds nothing that way and the selection
        // stays.
        const char* to;
    } cases[] = {
        {"A", NavigationInput::Right, "B"},  {"B", NavigationInput::Right, "C"},
        {"C", NavigationInput::Right, "C"},  // the edge: it stays
        {"A", NavigationInput::Down, "D"},   {"C", NavigationInput::Down, "F"},
        {"D", NavigationInput::Down, "Wide"}, {"Wide", NavigationInput::Up, "E"}, // straight above its centre
        {"F", NavigationInput::Left, "E"},   {"E", NavigationInput::Up, "B"},
        {"Wide", NavigationInput::Down, "Wide"}, {"A", NavigationInput::Up, "A"},
    };
    for (const Case& c : cases) {
        // Selecting afresh keeps the cases independent of where the previous arrow ended.
        Select(c.from);
        EXPECT_EQ(Key(c.arrow), c.to) << "from " << c.from;
    }
}

TEST_F(KeyboardNavigationTest, TabWalksReadingOrderAndWrapsBothWays) {
    std::vector<std::string> seen;
    // Seven controls and eight presses: the first press starts at A from no selection, the eighth
    // shows the wrap from Wide back to A.
    for (int i = 0; i < 8; ++i) seen.push_back(Key(NavigationInput::Next));
    EXPECT_THAT(seen, ElementsAre("A", "B", "C", "D", "E", "F", "Wide", "A"));
    EXPECT_EQ(Key(NavigationInput::Previous), "Wide");
    // Without this the next Previous would start from Wide and reach F.
    eng::UiEvents().ClearSelection();
    EXPECT_EQ(Key(NavigationInput::Previous), "Wide") << "Shift+Tab from nothing starts at the end";
}

TEST_F(KeyboardNavigationTest, TheKeysSkipWhatAPointerCouldNotUse) {
    // Each control is ruled out in a different way, which leaves D, F and Wide.
    Node("E").SetActive(false);
    Node("B").GetComponent<eng::Button>()->SetInteractable(false);
    Node("C").AddComponent<eng::CanvasGroup>().SetAlpha(0);
    Node("A").GetComponent<eng::Button>()->SetNavigable(false);
    E().Step();
    EXPECT_EQ(Key(NavigationInput::Down), "D") << "the first key: the first control the keys may reach";
    // E sat between the two, so the arrow passes over the gap from D to F.
    EXPECT_EQ(Key(NavigationInput::Right), "F");
    EXPECT_EQ(Key(NavigationInput::Up), "F") << "B, C and A are out of reach";
    std::vector<std::string> seen;
    for (int i = 0; i < 3; ++i) seen.push_back(Key(NavigationInput::Next));
    EXPECT_THAT(seen, ElementsAre("Wide", "D", "F"));
}

TEST_F(KeyboardNavigationTest, AModalPanelKeepsTheKeysInsideUntilItCloses) {
    Select("A");
    // Made after the grid, so it draws over it.
    eng::Node& modal = Panel("Backdrop", {0, 0}, {640, 360}).GetNode(); // covers the whole window
    MakeButton("Ok", {-60, 0}, {80, 30}, &modal);
    MakeButton("Cancel", {60, 0}, {80, 30}, &modal);
    E().Step();
    // The covered A stays selected; it merely stops reacting.
    EXPECT_EQ(Key(NavigationInput::Submit), "A");
    EXPECT_THAT(journal, IsEmpty()) << "the covered selection takes no Enter";
    EXPECT_EQ(Key(NavigationInput::Down), "Ok") << "the old selection is out of reach: start inside";
    std::vector<std::string> seen;
    // Starting on Ok: right to Cancel, where a second right and an up find nothing inside the
    // panel, then Tab wraps to Ok, goes on to Cancel, and Shift+Tab returns to Ok.
    for (NavigationInput in : {NavigationInput::Right, NavigationInput::Right, NavigationInput::Up, NavigationInput::Next,
                               NavigationInput::Next, NavigationInput::Previous})
        seen.push_back(Key(in));
    EXPECT_THAT(seen, ElementsAre("Cancel", "Cancel", "Cancel", "Ok", "Cancel", "Ok"));
    Key(NavigationInput::Submit);
    EXPECT_THAT(journal, ElementsAre("Ok"));
    // Ok goes inactive with its parent, so the next Tab starts again at the first control, A.
    modal.SetActive(false);
    E().Step();
    EXPECT_EQ(Key(NavigationInput::Next), "A");
}

TEST_F(KeyboardNavigationTest, EnterPressesOnlyWhatTheKeysChose) {
    Tap({0, 0}); // a press selects quietly
    // The tap itself clicked E; clearing its entry leaves the journal to show what Enter does.
    journal.clear();
    EXPECT_EQ(eng::UiEvents().Selected(), &Node("E"));
    EXPECT_FALSE(eng::UiEvents().SelectionShown());
    Key(NavigationInput::Submit);
    EXPECT_THAT(journal, IsEmpty());
    EXPECT_EQ(Key(NavigationInput::Right), "F") << "the keys go on from the pressed control";
    EXPECT_TRUE(eng::UiEvents().SelectionShown());
    Key(NavigationInput::Submit);
    EXPECT_THAT(journal, ElementsAre("F"));
}

TEST_F(KeyboardNavigationTest, ASliderTakesLeftAndRightAndLetsUpAndDownGo) {
    // The slider takes this place below E, so the bar must not compete for the keys.
    Node("Wide").SetActive(false);
    auto& slider = Panel("Volume", {0, -100}, {200, 20}).GetNode().AddComponent<eng::Slider>();
    // A value between tenths shows the snapping: right goes from 0.44 to 0.5, not 0.54.
    slider.SetValueWithoutNotify(0.44f);
    std::vector<float> heard;
    slider.OnValueChanged().AddListener([&heard](float v) { heard.push_back(v); });
    E().Step();
    Select("Volume");
    EXPECT_EQ(Key(NavigationInput::Right), "Volume");
    EXPECT_EQ(Key(NavigationInput::Left), "Volume");
    EXPECT_EQ(Key(NavigationInput::Left), "Volume");
    // The two lefts above reached 0.3. Three of these eight go on to 0, and the other five change
    // nothing and so notify nobody.
    for (int i = 0; i < 8; ++i) Key(NavigationInput::Left);
    EXPECT_THAT(heard, ElementsAre(0.5f, 0.4f, 0.3f, 0.2f, 0.1f, 0.0f)) << "on the tenths, and no further than 0";
    EXPECT_EQ(Key(NavigationInput::Up), "E");
}

} // namespace
