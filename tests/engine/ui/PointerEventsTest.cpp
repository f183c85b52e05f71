// Pointer events: clicks reach the nearest handler and only when up lands on
// the node that took the down; blockers and covered or non-interactable
// panels keep them; enter and exit follow the pointer through the tree; a
// handler that throws is logged and the others still run; keyboard
// navigation moves the selection and submits.
#include <gmock/gmock.h>

#include <stdexcept>

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "support/UiFixture.h"

namespace {

using eng::PointerEventKind;
using eng::PointerInput;
using eng::Vec2;
using testing::ElementsAre;
using testing::IsEmpty;

// Records the events of the kinds it listens to as "node.kind".
class Probe final : public eng::UiComponent, public eng::PointerHandler {
public:
    // The journal is held by reference and must outlive every event the probe receives; kinds is a
    // mask built from EventBit.
    Probe(std::vector<std::string>& journal, unsigned kinds) : UiComponent(eng::UiRole::Other), journal_(journal), kinds_(kinds) {}
    unsigned HandledEvents() const noexcept override { return kinds_; }
    // Does not check the kind against kinds_, so the journal relies on the sender to respect
    // HandledEvents.
    void OnPointerEvent(PointerEventKind kind, eng::PointerEventData&) override {
        journal_.push_back(GetNode().Name() + "." + eng::PointerEventName(kind));
    }

private:
    std::vector<std::string>& journal_;
    unsigned kinds_;
};

constexpr unsigned kHover = eng::EventBit(PointerEventKind::Enter) | eng::EventBit(PointerEventKind::Exit);
// Down and Up are recorded along with Click, so a test can see a press that ends without a click.
constexpr unsigned kPress = eng::EventBit(PointerEventKind::Down) | eng::EventBit(PointerEventKind::Up) |
                            eng::EventBit(PointerEventKind::Click);

// Probes and buttons write to one journal, so its order is the order of delivery across nodes.
// Tests compare it whole, which also catches events that should not have come, and clear it
// between phases.
class PointerEventsTest : public dktest::UiTest {
protected:
    Probe& Listen(eng::Node& n, unsigned kinds) { return n.AddComponent<Probe>(journal, kinds); }
    eng::Button& MakeButton(const std::string& name, Vec2 at, eng::Node* parent = nullptr) {
        eng::Image& image = Panel(name, at, {80, 30}, parent);
        auto& button = image.GetNode().AddComponent<eng::Button>();
        // Written as "clicked" to stay distinct from the "click" a Probe records for the raw
        // event.
        button.OnClick().AddListener([this, name] { journal.push_back(name + ".clicked"); });
        return button;
    }
    std::vector<std::string> journal;
};

TEST_F(PointerEventsTest, AClickOnALabelReachesTheButtonBehindIt) {
    MakeButton("Button", {0, 0});
    // The label is 60 x 20 around the centre, so the tap at (5, 5) hits it first. It has no
    // handler, and the click climbs to its parent, the button.
    eng::Node& label = Panel("Text", {0, 0}, {60, 20}, root->FindChild("Button")).GetNode();
    // The journal must hold the button's entry alone, so the root may get neither the click nor
    // the down and up.
    Listen(*root, kPress); // further up: the button is nearer
    Tap({5, 5});
    EXPECT_THAT(journal, ElementsAre("Button.clicked"));
    EXPECT_EQ(eng::UiEvents().Selected(), root->FindChild("Button")) << "a press selects the control";
    (void)label;
}

TEST_F(PointerEventsTest, BlockersAndCoveringPanelsKeepTheClick) {
    MakeButton("Button", {0, 0});
    eng::Image& blocker = Panel("Blocker", {0, 0}, {640, 360}); // no handlers: it swallows the tap
    // Full transparency in the colour does not let the pointer through; the tap below is still
    // swallowed.
    blocker.SetColor({0, 0, 0, 0});
    Tap({0, 0});
    EXPECT_THAT(journal, IsEmpty());
    blocker.GetNode().SetActive(false);
    Tap({0, 0});
    EXPECT_THAT(journal, ElementsAre("Button.clicked"));

    journal.clear();
    eng::Node& window = Panel("Window", {0, 0}, {200, 200}).GetNode(); // covers the button, not interactable
    // The flag reaches down to Inner, while the window goes on covering Button. Both must hold for
    // the tap to reach nobody.
    window.AddComponent<eng::CanvasGroup>().SetInteractable(false);
    MakeButton("Inner", {0, 0}, &window);
    Tap({0, 0});
    EXPECT_THAT(journal, IsEmpty()) << "neither the covered button nor the disabled one reacts";
    // Shows that the flag alone kept Inner silent: nothing else changes before the next tap.
    window.RequireComponent<eng::CanvasGroup>().SetInteractable(true);
    Tap({0, 0});
    EXPECT_THAT(journal, ElementsAre("Inner.clicked"));
}

TEST_F(PointerEventsTest, UpOnAnotherNodeIsNoClick) {
    // A spans x from -140 to -60 and B from 60 to 140, so the release at x = 100 is well inside B.
    // B still hears nothing, not even the up.
    Listen(Panel("A", {-100, 0}, {80, 80}).GetNode(), kPress);
    Listen(Panel("B", {100, 0}, {80, 80}).GetNode(), kPress);
    Mouse(PointerInput::Type::Down, {-100, 0});
    Mouse(PointerInput::Type::Move, {100, 0});
    Mouse(PointerInput::Type::Up, {100, 0});
    EXPECT_THAT(journal, ElementsAre("A.down", "A.up")) << "up goes to the node pressed, click to nobody";
}

TEST_F(PointerEventsTest, EnterAndExitFollowThePointerUpTheTree) {
    // P spans x from -100 to 100, C1 from -90 to -10 and C2 from 10 to 90, so the points at -50
    // and 50 each lie in one child and in P.
    eng::Node& parent = Panel("P", {0, 0}, {200, 100}).GetNode();
    Listen(parent, kHover);
    Listen(Panel("C1", {-50, 0}, {80, 80}, &parent).GetNode(), kHover);
    Panel("C2", {50, 0}, {80, 80}, &parent); // no handler of its own
    Mouse(PointerInput::Type::Move, {-50, 0});
    // One move enters the child and its parent, innermost first.
    EXPECT_THAT(journal, ElementsAre("C1.enter", "P.enter"));
    journal.clear();
    Mouse(PointerInput::Type::Move, {50, 0});
    EXPECT_THAT(journal, ElementsAre("C1.exit")) << "still inside P";
    journal.clear();
    // Outside P but still within the 640 x 360 canvas, which ends at (320, 180).
    Mouse(PointerInput::Type::Move, {300, 150});
    EXPECT_THAT(journal, ElementsAre("P.exit"));
    journal.clear();
    // Content moving under a resting mouse enters too.
    Mouse(PointerInput::Type::Move, {50, 0});
    journal.clear();
    // A frame runs with P hidden and another with it back, and no mouse input is sent in between.
    // The exact match below also means that hiding P reports no exit.
    parent.SetActive(false);
    E().Step();
    parent.SetActive(true);
    E().Step();
    EXPECT_THAT(journal, ElementsAre("P.enter"));
}

TEST_F(PointerEventsTest, ATapIsEnterDownUpClickExitWithItsScreenPosition) {
    auto& trigger = Panel("Area", {0, 0}, {300, 200}).GetNode().AddComponent<eng::EventTrigger>();
    std::vector<Vec2> positions;
    for (PointerEventKind k : {PointerEventKind::Enter, PointerEventKind::Down, PointerEventKind::Up, PointerEventKind::Click,
                               PointerEventKind::Exit})
        trigger.Add(k, [this, k, &positions](const eng::PointerEventData& d) {
            journal.push_back(eng::PointerEventName(k));
            positions.push_back(d.position);
        });
    Tap({10, 20});
    EXPECT_THAT(journal, ElementsAre("enter", "down", "up", "click", "exit"));
    // Events carry screen pixels, so the canvas point is converted before comparing.
    EXPECT_EQ(positions.front(), Screen({10, 20}));
    EXPECT_EQ(eng::UiEvents().PointerData(eng::kScriptPointerId), nullptr) << "a lifted finger is forgotten";
}

TEST_F(PointerEventsTest, AThrowingHandlerIsLoggedAndTheRestRun) {
    auto& trigger = Panel("Area", {0, 0}, {300, 200}).GetNode().AddComponent<eng::EventTrigger>();
    // Added first on purpose: the second listener proves something only if the throwing one runs
    // before it.
    trigger.Add(PointerEventKind::Click, [](const eng::PointerEventData&) { throw std::runtime_error("no such dish"); });
    trigger.Add(PointerEventKind::Click, [this](const eng::PointerEventData&) { journal.push_back("second"); });
    Tap({0, 0});
    EXPECT_THAT(journal, ElementsAre("second"));
    EXPECT_EQ(log.Count(eng::LogLevel::Error, "no such dish"), 1);
    E().Step(); // the frame goes on
}

TEST_F(PointerEventsTest, NavigationMovesTheSelectionAndSubmits) {
    eng::Button& left = MakeButton("Left", {-100, 0});
    MakeButton("Right", {100, 0});
    MakeButton("Below", {-100, -80});
    auto& events = eng::UiEvents();
    // One frame per key, so each key acts on the selection the previous one left.
    auto key = [&](eng::NavigationInput in) {
        events.QueueNavigation(in);
        E().Step();
    };
    // With nothing selected the direction does not count: this picks Left, though the arrow points
    // right.
    key(eng::NavigationInput::Right);
    EXPECT_EQ(events.Selected(), &left.GetNode()) << "the first key selects the first control";
    EXPECT_EQ(left.CurrentState(), eng::Selectable::State::Highlighted);
    key(eng::NavigationInput::Right);
    EXPECT_EQ(events.Selected()->Name(), "Right");
    // Back to Left first, because Below lies straight under it at x = -100.
    key(eng::NavigationInput::Left);
    key(eng::NavigationInput::Down);
    EXPECT_EQ(events.Selected()->Name(), "Below");
    key(eng::NavigationInput::Submit);
    EXPECT_THAT(journal, ElementsAre("Below.clicked"));
    // With navigation off, both keys must be dropped: Up would have moved to Left, and Submit
    // would have added a second entry to the journal.
    events.SetSendNavigationEvents(false);
    key(eng::NavigationInput::Up);
    key(eng::NavigationInput::Submit);
    EXPECT_EQ(events.Selected()->Name(), "Below");
    EXPECT_THAT(journal, ElementsAre("Below.clicked"));
}

} // namespace
